// fuzz/libfuzzer_main.cpp: the libFuzzer entry point: the first two bytes choose the row, the
// rest are the row's arguments, samples and caller state. A failed check aborts, and libFuzzer
// keeps the input as its crash file.
#include <cstddef>
#include <cstdint>

#include "driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  kvrfuzz::Input in(data + 2, size - 2);
  kvrfuzz::run(static_cast<size_t>(data[0] | (data[1] << 8)), in);
  return 0;
}
