// fuzz/rows_3.cpp: part 3 of the generic rows (rows.inc), compiled apart to build in parallel.
#define KVR_FUZZ_PART 3
#include "generic.h"

namespace kvrfuzz {
extern const GenRow kGenRows3[] = {
#define ROW(fn, roles, params, st) {#fn, &thunk<&fn>, roles, params, st, nullptr},
#define SKIP(fn, why) {#fn, nullptr, "", "", "", why},
#include "rows.inc"
#undef ROW
#undef SKIP
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
extern const size_t kGenRowsCount3 = sizeof kGenRows3 / sizeof kGenRows3[0] - 1;
}  // namespace kvrfuzz
