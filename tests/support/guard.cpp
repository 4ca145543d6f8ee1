// tests/support/guard.cpp: guard pages through mmap/mprotect.
#include "support/guard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace kvrtest {

// Maps the requested bytes rounded up to whole pages plus one guard page, and sets data_ so the
// buffer touches the guard; the destructor unmaps both together.
GuardPage::GuardPage(size_t bytes, Side side) : bytes_(bytes) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t body = (bytes + page - 1) / page * page;
  mapBytes_ = body + page;
  map_ = mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map_ == MAP_FAILED) std::abort();
  auto* base = static_cast<uint8_t*>(map_);
  if (side == Side::End) {
    mprotect(base + body, page, PROT_NONE);
    // With 4096-byte pages, 100 bytes start at base + 3996 and end at the guard.
    data_ = base + body - bytes;
  } else {
    mprotect(base, page, PROT_NONE);
    data_ = base + page;
  }
}

GuardPage::~GuardPage() { munmap(map_, mapBytes_); }

}  // namespace kvrtest
