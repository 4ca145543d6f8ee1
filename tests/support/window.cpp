// tests/support/window.cpp: the mappings behind WindowSource, and the x87 register check.
#include "support/window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace kvrtest {

// Lists ways to set a source block against an inaccessible page, maps such a block, and tests that
// the x87 registers are empty. The WindowBlock constructor gives fenced rows a guard page each,
// while other placements share one run of pages with a single guard. Both paths set row0_ and
// step_, from which WindowSource computes its addresses, and lay down seeded noise that
// WindowSource then overwrites inside the footprint.
std::string Placement::describe() const {
  std::ostringstream os;
  os << (fenced ? "fenced rows" : pad ? "odd steps" : "tight steps") << ", guard at the "
     << (edge == Edge::End ? "end" : "start");
  if (!fenced) os << ", pad " << pad << ", slack " << slack;
  return os.str();
}

// Each edge gets eight slacks, two odd pads and one fenced case, 22 placements in all.
std::vector<Placement> placements() {
  std::vector<Placement> v;
  for (Edge e : {Edge::End, Edge::Start}) {
    for (int s = 0; s < 8; ++s) v.push_back(Placement{e, 0, s, false});
    for (int pad : {1, 5}) v.push_back(Placement{e, pad, 0, false});
    v.push_back(Placement{e, 0, 0, true});
  }
  return v;
}

std::vector<Placement> flush_placements() {
  std::vector<Placement> v;
  for (Edge e : {Edge::End, Edge::Start}) {
    v.push_back(Placement{e, 0, 0, false});
    v.push_back(Placement{e, 0, 0, true});
  }
  return v;
}

WindowBlock::WindowBlock(int rows, size_t rowBytes, size_t first, size_t last, const Placement& pl, uint32_t seed) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  auto pages = [page](size_t b) { return (b + page - 1) / page * page; };
  uint8_t* open = nullptr;  // the accessible bytes: [open, open + openBytes)
  size_t openBytes = 0;
  if (pl.fenced) {
    // Every row on pages of its own, its guard page after it (End) or before it (Start).
    const size_t data = pages(rowBytes);
    // With 4096-byte pages a 100-byte row takes an 8192-byte slot, which also becomes the row
    // step.
    const size_t slot = data + page;
    mapBytes_ = slot * size_t(rows);
    map_ = mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map_ == MAP_FAILED) std::abort();
    auto* base = static_cast<uint8_t*>(map_);
    for (int r = 0; r < rows; ++r)
      mprotect(base + slot * size_t(r) + (pl.edge == Edge::End ? data : 0), page, PROT_NONE);
    step_ = int(slot);
    row0_ = pl.edge == Edge::End ? base + data - rowBytes : base + page;
    for (int r = 0; r < rows; ++r) {
      // Noise goes only to the row's data pages, since its guard page is already inaccessible.
      uint8_t* d = base + slot * size_t(r) + (pl.edge == Edge::End ? 0 : page);
      Lcg g{uint64_t(seed) * 7919 + uint64_t(r)};
      for (size_t i = 0; i < data; ++i) d[i] = uint8_t(g.next() >> 24);
    }
    return;
  }
  step_ = int(rowBytes) + pl.pad;
  (void)rows;
  // Only the bytes from first to last need room: 3 rows of 10 bytes with first 2 and last 28 need
  // 26, plus the slack.
  const size_t body = pages(last - first + size_t(pl.slack));
  mapBytes_ = body + page;
  map_ = mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map_ == MAP_FAILED) std::abort();
  auto* base = static_cast<uint8_t*>(map_);
  if (pl.edge == Edge::End) {
    mprotect(base + body, page, PROT_NONE);
    open = base;
    openBytes = body;
    row0_ = base + body - size_t(pl.slack) - last;  // the last byte read abuts the guard
  } else {
    mprotect(base, page, PROT_NONE);
    open = base + page;
    openBytes = body;
    // When first exceeds the slack, row0_ itself points into the guard page; offset first is the
    // earliest one meant to be read.
    row0_ = base + page + size_t(pl.slack) - first;  // the first byte read follows the guard
  }
  Lcg g{uint64_t(seed) * 7919};
  for (size_t i = 0; i < openBytes; ++i) open[i] = uint8_t(g.next() >> 24);
}

WindowBlock::~WindowBlock() { munmap(map_, mapBytes_); }

::testing::AssertionResult x87_free() {
  // fnstenv also masks every exception, so the environment goes straight back.
  unsigned char env[28];
  __asm__ __volatile__("fnstenv %0\n\tfldenv %0" : "=m"(env) : : "memory");
  uint16_t tags;
  std::memcpy(&tags, env + 8, 2);
  // The tag word holds two bits a register, 11 meaning empty, so eight empty registers give
  // 0xFFFF.
  if (tags == 0xFFFF) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "x87 registers in use after the call (tag word 0x" << std::hex << tags << ")";
}

}  // namespace kvrtest
