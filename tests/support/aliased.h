// tests/support/aliased.h: images of more than 2^31 bytes built from a few physical pages, for
// the tests that a contiguous ROI that large is walked in full (x86_64 only).
//
// AliasedRows<Row, Rows>: Rows rows of Row bytes (a multiple of the page size) back to back;
// every row but the last maps the same small shared file and the last row has pages of its
// own, so a run cut short or dropped leaves the last row (or every row) unwritten.
#ifndef KVR_TESTS_ALIASED_H
#define KVR_TESTS_ALIASED_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace kvrtest {

template <size_t Row, int Rows> class AliasedRows {
 public:
  static constexpr size_t kRow = Row;
  static constexpr int kRows = Rows;
  AliasedRows() {
    void* m = mmap(nullptr, kRow * kRows, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(m);
    fd_ = memfd_create("kvr-row", 0);
    if (fd_ < 0 || ftruncate(fd_, off_t(2 * kRow)) != 0) return;
    for (int y = 0; y < kRows; ++y)
      if (mmap(base_ + size_t(y) * kRow, kRow, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd_,
               y == kRows - 1 ? off_t(kRow) : 0) == MAP_FAILED)
        return;
    ok_ = true;
  }
  ~AliasedRows() {
    if (base_) munmap(base_, kRow * kRows);
    if (fd_ >= 0) close(fd_);
  }
  AliasedRows(const AliasedRows&) = delete;
  AliasedRows& operator=(const AliasedRows&) = delete;
  bool ok() const { return ok_; }
  uint8_t* row(int y) const { return base_ + size_t(y) * kRow; }

 private:
  uint8_t* base_ = nullptr;
  int fd_ = -1;
  bool ok_ = false;
};

}  // namespace kvrtest

#endif  // KVR_TESTS_ALIASED_H
