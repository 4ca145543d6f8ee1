// fuzz/rows_2.cpp: part 2 of the generic rows (rows.inc), compiled apart to build in parallel.
#define KVR_FUZZ_PART 2
#include "generic.h"

namespace kvrfuzz {
extern const GenRow kGenRows2[] = {
#define ROW(fn, roles, params, st) {#fn, &thunk<&fn>, roles, params, st, nullptr},
#define SKIP(fn, why) {#fn, nullptr, "", "", "", why},
#include "rows.inc"
#undef ROW
#undef SKIP
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
extern const size_t kGenRowsCount2 = sizeof kGenRows2 / sizeof kGenRows2[0] - 1;
}  // namespace kvrfuzz
