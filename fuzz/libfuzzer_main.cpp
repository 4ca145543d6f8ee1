// fuzz/libfuzzer_main.cpp: the libFuzzer entry point: the first two bytes (or "@name\n") choose
// the row, the rest are the row's arguments, samples and caller state. A failed check aborts, and libFuzzer
// keeps the input as its crash file. KVR_FUZZ_TRACE=1 in the environment prints every call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kvrfuzz {
const char* run_bytes(const uint8_t* data, size_t size);
extern bool g_trace;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* t = std::getenv("KVR_FUZZ_TRACE");
  kvrfuzz::g_trace = t && std::strcmp(t, "0") != 0 && *t;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvrfuzz::run_bytes(data, size);
  return 0;
}
