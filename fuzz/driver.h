// fuzz/driver.h: the fuzz driver's input stream, guarded buffers, caller floating-point state and
// the row table; shared by the generic thunk (driver.cpp), the hand rows (hand/) and the two
// front ends (random_main.cpp, libfuzzer_main.cpp).
#ifndef KVR_FUZZ_DRIVER_H
#define KVR_FUZZ_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvr.h"

namespace kvrfuzz {

// Input: the fuzz bytes, read front to back; past their end, a generator seeded from them
// continues, so a short input still gives whole buffers of samples and stays replayable.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : d_(data), n_(size), s_(0x9E3779B97F4A7C15ull ^ size) {
    for (size_t i = 0; i < size && i < 64; ++i) s_ = (s_ ^ data[i]) * 0x100000001B3ull;
  }
  uint8_t u8() {
    if (i_ < n_) return d_[i_++];
    s_ ^= s_ << 13; s_ ^= s_ >> 7; s_ ^= s_ << 17;
    return static_cast<uint8_t>(s_ >> 24);
  }
  uint16_t u16() { uint16_t a = u8(); return static_cast<uint16_t>(a | (u8() << 8)); }
  uint32_t u32() { uint32_t a = u16(); return a | (static_cast<uint32_t>(u16()) << 16); }
  void bytes(void* p, size_t n) {
    uint8_t* b = static_cast<uint8_t*>(p);
    for (size_t k = 0; k < n; ++k) b[k] = u8();
  }

 private:
  const uint8_t* d_;
  size_t n_, i_ = 0;
  uint64_t s_;
};

// Buf: `size` bytes placed against an inaccessible page, after the end (most calls) or before
// the start; under ASan the pages are poisoned as well by being unmapped from its view.
class Buf {
 public:
  Buf() = default;
  Buf(size_t size, size_t align, bool guardBefore, bool misalign);
  ~Buf();
  Buf(const Buf&) = delete;
  Buf& operator=(const Buf&) = delete;
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* map_ = nullptr;
  size_t mapSize_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// The caller's floating-point state around a call: x87 control word, MXCSR (SIMD control, on
// every flavour the processor has one), and the x87 tag word (0xFFFF: register stack empty).
struct FpState {
  uint16_t cw = 0, tag = 0;
  uint32_t csr = 0;
};
FpState fp_read();
void fp_load(uint16_t cw, uint32_t csr);
// A caller word: any precision and rounding, every exception masked (a caller who unmasks one
// chooses to trap on it); a caller MXCSR: any rounding, flush-to-zero and denormals-are-zero,
// every exception masked.
uint16_t draw_cw(Input& in);
uint32_t draw_csr(Input& in);

// Failure: prints the function, what it was called with and what went wrong; the front end
// decides how to stop (libFuzzer keeps the input as its crash file, the random driver writes it).
[[noreturn]] void fail(const char* fn, const std::string& what, const std::string& args);

struct Row;
using Thunk = void (*)(const Row&, Input&);
struct Row {
  const char* name;
  Thunk call;           // null: listed, not called (see skip)
  const char* roles;    // generic rows: one role per parameter
  const char* params;   // generic rows: the parameter names
  const char* statuses; // "0 -8 -6", "*" any code of kvr_types.h, "-" no status (kernels)
  const char* skip;     // why the row is not called
  int pair = -1;        // in-place row: index of its out-of-place sibling
};

const std::vector<Row>& rows();
// Runs the row `index` on the input (the front ends pick the index: libFuzzer from the first
// two bytes, the random driver in turn).
void run(size_t index, Input& in);
// Data objects the library exports: checked unchanged after every call.
void check_data_objects(const char* after);

// Hand rows (fuzz/hand/, one file per family or domain) register themselves in this table,
// each file with one HandRows object at namespace scope (see hand/hand.h).
struct HandRow {
  const char* name;
  Thunk call;
  const char* skip;
};
const std::vector<HandRow>& hand_rows();
struct HandRows {
  HandRows(std::initializer_list<HandRow> rows);
};
// The X display the text-drawing row may draw on: set by the random driver's --display option
// (the library's own connection then reaches it); null: that row returns at once.
void set_display(const char* name);
const char* display();

// Tracing (random driver --trace, or KVR_FUZZ_TRACE=1 in the environment of either driver):
// every call is printed to stderr before it runs, a generic row with its arguments, a hand row
// with its name (and its arguments when it returns).
extern bool g_trace;
void trace(const char* fn, const std::string& what);
// Called with every generic call's status when set (random driver --stats).
extern void (*g_on_status)(const char* fn, int st);

// Shared pieces for the hand rows: the status check and the state check around a call.
bool status_allowed(const char* statuses, int st);
struct CallGuard {  // sets a drawn caller state; check() compares after the call
  explicit CallGuard(Input& in);
  void check(const char* fn, const std::string& args) const;
  ~CallGuard();
  FpState before;
  uint16_t cw;
  uint32_t csr;
};

}  // namespace kvrfuzz

#endif  // KVR_FUZZ_DRIVER_H
