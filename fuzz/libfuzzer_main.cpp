// fuzz/libfuzzer_main.cpp: the libFuzzer entry point: the first two bytes (or "@name\n") choose
// the row, the rest are the row's arguments, samples and caller state. A failed check aborts, and libFuzzer
// keeps the input as its crash file.
#include <cstddef>
#include <cstdint>

namespace kvrfuzz {
const char* run_bytes(const uint8_t* data, size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvrfuzz::run_bytes(data, size);
  return 0;
}
