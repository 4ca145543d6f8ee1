// fuzz/rows.cpp: one part of the generic rows (rows.inc), chosen by KVR_FUZZ_PART (0..3): the
// build compiles this file four times so the thunks build in parallel.
#include "generic.h"

#ifndef KVR_FUZZ_PART
#error "KVR_FUZZ_PART (0..3) chooses the part of rows.inc"
#endif
#define KVR_FUZZ_CAT2(a, b) a##b
#define KVR_FUZZ_CAT(a, b) KVR_FUZZ_CAT2(a, b)

namespace kvrfuzz {
extern const GenRow KVR_FUZZ_CAT(kGenRows, KVR_FUZZ_PART)[] = {
#define ROW(fn, roles, params, st) {#fn, &thunk<&fn>, roles, params, st, nullptr},
#define SKIP(fn, why) {#fn, nullptr, "", "", "", why},
#include "rows.inc"
#undef ROW
#undef SKIP
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
extern const size_t KVR_FUZZ_CAT(kGenRowsCount, KVR_FUZZ_PART) =
    sizeof KVR_FUZZ_CAT(kGenRows, KVR_FUZZ_PART) / sizeof(GenRow) - 1;
}  // namespace kvrfuzz
