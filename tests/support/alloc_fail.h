// tests/support/alloc_fail.h: making the C heap refuse requests, to drive the -9 paths, and
// following what it gives.
//
// Tests that use it are linked with -Wl,--wrap=malloc (tests/CMakeLists.txt), so every malloc
// call of the library objects linked into them (the tests link the library statically) goes
// through support/alloc_fail.cpp.
#ifndef KVR_TESTS_ALLOC_FAIL_H
#define KVR_TESTS_ALLOC_FAIL_H

namespace kvrtest {

// FailAllocs: for the scope, malloc requests after the first `skip` ones return null.
class FailAllocs {
 public:
  explicit FailAllocs(int skip = 0);
  ~FailAllocs();
  FailAllocs(const FailAllocs&) = delete;
  FailAllocs& operator=(const FailAllocs&) = delete;
  int refused() const;  // requests refused so far in this scope
};

// HeapCap: for the scope, requests above `cap` bytes are refused (a heap that cannot give large
// blocks); every request is counted, and the bytes held (taken and not yet released in the
// scope) are followed to their peak. The tests that use it also wrap free.
class HeapCap {
 public:
  explicit HeapCap(unsigned long long cap);
  ~HeapCap();
  HeapCap(const HeapCap&) = delete;
  HeapCap& operator=(const HeapCap&) = delete;
  int requests() const;                 // requests made in this scope
  unsigned long long granted() const;   // bytes of the requests passed on to the heap
  unsigned long long peak() const;      // the most bytes held at once in this scope
};

}  // namespace kvrtest

#endif  // KVR_TESTS_ALLOC_FAIL_H
