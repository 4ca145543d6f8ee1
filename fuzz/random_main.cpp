// fuzz/random_main.cpp: the deterministic random driver. Without arguments it runs every row
// a fixed number of times from fixed seeds; --list prints the table; --replay FILE runs one
// saved input (as libFuzzer would); --write-seeds DIR [NAME...] writes a small seed corpus.
// Options before those: --seed N starts the cases from another seed (0, the default, is the
// CTest run's), --failure-file PATH is where a failing input is written (default
// kvr-fuzz-failure.bin), --trace (or KVR_FUZZ_TRACE=1) prints every call with its arguments,
// --display NAME gives text drawing an X server, --stats prints the statuses each generic row
// returned (how many of its cases reached the work).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include "driver.h"

#include <csignal>
#include <unistd.h>

namespace kvrfuzz {
extern void (*g_on_fail)();
extern const char* g_current;
const char* run_bytes(const uint8_t* data, size_t size);
const std::vector<const char*>& data_object_names();
}

using namespace kvrfuzz;

static std::vector<uint8_t> g_case;
static std::map<std::string, std::map<int, int>> g_stats;
static void count_status(const char* fn, int st) { ++g_stats[fn][st]; }
static const char* g_out = "kvr-fuzz-failure.bin";

// The input is saved with its function's name in place of the index, so it stays a case of
// that function when rows are added (fuzz/corpus/ keeps such files as regression cases).
static void save_case() {
  static bool saved = false;  // a failed check saves, then aborts: the abort's handler does not
  if (saved) return;
  saved = true;
  if (FILE* f = std::fopen(g_out, "wb")) {
    if (g_current && g_case.size() >= 2 && g_case[0] != '@') {
      std::fprintf(f, "@%s\n", g_current);
      std::fwrite(g_case.data() + 2, 1, g_case.size() - 2, f);
    } else {
      std::fwrite(g_case.data(), 1, g_case.size(), f);
    }
    std::fclose(f);
    std::fprintf(stderr, "  input written to %s (replay: kvr_fuzz_random --replay %s)\n", g_out, g_out);
  }
}

// The input chooses the row as in the libFuzzer harness (run_bytes).
static void run_input(const std::vector<uint8_t>& data) {
  g_case = data;
  alarm(10);
  run_bytes(data.data(), data.size());
  alarm(0);
}

static std::vector<uint8_t> make_case(uint64_t& s, size_t row, size_t n) {
  std::vector<uint8_t> d(n);
  for (auto& b : d) {
    s ^= s << 13; s ^= s >> 7; s ^= s << 17;
    b = static_cast<uint8_t>(s >> 29);
  }
  d[0] = static_cast<uint8_t>(row);
  d[1] = static_cast<uint8_t>(row >> 8);
  return d;
}

// A fault inside a call (a guard page touched): name the function and keep the input.
static void on_signal(int sig) {
  const char* what = sig == SIGSEGV ? "segmentation fault (an access outside the buffers it was given)"
                     : sig == SIGBUS ? "bus error"
                     : sig == SIGALRM ? "a call ran for more than 10 seconds"
                     : sig == SIGABRT ? "aborted (a failed check, or a sanitizer's report above)"
                                      : "arithmetic trap";
  std::fprintf(stderr, "\nkvr fuzz: %s: %s\n", g_current ? g_current : "(driver)", what);
  save_case();
  _exit(1);
}

int main(int argc, char** argv) {
  g_on_fail = save_case;
  std::signal(SIGSEGV, on_signal);
  std::signal(SIGBUS, on_signal);
  std::signal(SIGFPE, on_signal);
  std::signal(SIGALRM, on_signal);
  std::signal(SIGABRT, on_signal);
  uint64_t seed = 0;
  if (const char* t = std::getenv("KVR_FUZZ_TRACE")) g_trace = *t && std::strcmp(t, "0") != 0;
  for (;;) {
    if (argc >= 2 && std::strcmp(argv[1], "--stats") == 0) {
      g_on_status = count_status;
      argv += 1;
      argc -= 1;
    } else if (argc >= 2 && std::strcmp(argv[1], "--trace") == 0) {
      g_trace = true;
      argv += 1;
      argc -= 1;
    } else if (argc >= 3 && std::strcmp(argv[1], "--seed") == 0) {
      seed = std::strtoull(argv[2], nullptr, 0);
      argv += 2;
      argc -= 2;
    } else if (argc >= 3 && std::strcmp(argv[1], "--failure-file") == 0) {
      g_out = argv[2];
      argv += 2;
      argc -= 2;
    } else if (argc >= 3 && std::strcmp(argv[1], "--display") == 0) {
      // Text drawing gets that X server (the library connects through DISPLAY, which is set to
      // the name given); without it the text row returns at once.
      set_display(argv[2]);
      setenv("DISPLAY", argv[2], 1);
      argv += 2;
      argc -= 2;
    } else {
      break;
    }
  }
  const auto& t = rows();
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
    // Functions as "name" (called) or "name skipped: reason"; then the data objects.
    for (const Row& r : t) {
      if (r.call) std::printf("%s\n", r.name);
      else std::printf("%s skipped: %s\n", r.name, r.skip ? r.skip : "");
    }
    for (const char* d : data_object_names()) std::printf("%s data\n", d);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--replay") == 0) {
    for (int a = 2; a < argc; ++a) {
      std::ifstream f(argv[a], std::ios::binary);
      std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      run_input(d);
    }
    std::printf("replayed %d inputs\n", argc - 2);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
    // One short seed for every k-th row: enough for libFuzzer to start from each shape; with
    // names after the folder, one for each row so named.
    uint64_t s = 0x5EED5EED12345678ull;
    const bool named = argc >= 4;
    const size_t step = named ? 1 : t.size() / 200 + 1;
    int n = 0;
    for (size_t i = 0; i < t.size(); i += step) {
      if (!t[i].call) continue;
      if (named && std::find_if(argv + 3, argv + argc, [&](const char* a) { return std::strcmp(a, t[i].name) == 0; }) ==
                       argv + argc)
        continue;
      // Named by function ("@name\n"), so a seed keeps its function when rows are added.
      std::vector<uint8_t> d = make_case(s, i, 48);
      std::string path = std::string(argv[2]) + "/seed-" + t[i].name;
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "@%s\n", t[i].name);
        std::fwrite(d.data() + 2, 1, d.size() - 2, f);
        std::fclose(f);
        ++n;
      }
    }
    std::printf("%d seeds written\n", n);
    return 0;
  }
  // Fixed seeds, a bounded number of cases: `cases` per row (default 24), optionally only rows
  // whose name contains a filter.
  int cases = argc >= 2 ? std::atoi(argv[1]) : 24;
  if (cases <= 0) cases = 24;
  const char* filter = argc >= 3 ? argv[2] : nullptr;
  // Seed 0 keeps the fixed sequence; another seed is mixed in so that nearby seeds differ.
  uint64_t s = 0xC0FFEE1234567ull ^ (seed * 0x9E3779B97F4A7C15ull);
  if (s == 0) s = 1;
  size_t calls = 0;
  for (int c = 0; c < cases; ++c)
    for (size_t i = 0; i < t.size(); ++i) {
      if (!t[i].call || (filter && !std::strstr(t[i].name, filter))) continue;
      // Short inputs lean on the generator past their end; long ones keep most bytes chosen.
      run_input(make_case(s, i, (c % 3 == 0) ? 24 : 1024));
      ++calls;
    }
  for (const auto& r : g_stats) {
    std::printf("%s:", r.first.c_str());
    for (const auto& c : r.second) std::printf(" %d x%d", c.first, c.second);
    std::printf("\n");
  }
  std::printf("kvr fuzz: %zu calls over %zu rows from seed %llu, all checks held\n", calls, t.size(),
              static_cast<unsigned long long>(seed));
  return 0;
}
