// tests/support/alloc_fail.h: making the C heap refuse requests, to drive the -9 paths.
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

}  // namespace kvrtest

#endif  // KVR_TESTS_ALLOC_FAIL_H
