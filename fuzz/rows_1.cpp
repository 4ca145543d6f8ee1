// fuzz/rows_1.cpp: part 1 of the generic rows (rows.inc), compiled apart to build in parallel.
#define KVR_FUZZ_PART 1
#include "generic.h"

namespace kvrfuzz {
extern const GenRow kGenRows1[] = {
#define ROW(fn, roles, params, st) {#fn, &thunk<&fn>, roles, params, st, nullptr},
#define SKIP(fn, why) {#fn, nullptr, "", "", "", why},
#include "rows.inc"
#undef ROW
#undef SKIP
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
extern const size_t kGenRowsCount1 = sizeof kGenRows1 / sizeof kGenRows1[0] - 1;
}  // namespace kvrfuzz
