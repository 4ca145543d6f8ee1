// fuzz/rows_0.cpp: part 0 of the generic rows (rows.inc), compiled apart to build in parallel.
#define KVR_FUZZ_PART 0
#include "generic.h"

namespace kvrfuzz {
extern const GenRow kGenRows0[] = {
#define ROW(fn, roles, params, st) {#fn, &thunk<&fn>, roles, params, st, nullptr},
#define SKIP(fn, why) {#fn, nullptr, "", "", "", why},
#include "rows.inc"
#undef ROW
#undef SKIP
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
extern const size_t kGenRowsCount0 = sizeof kGenRows0 / sizeof kGenRows0[0] - 1;
}  // namespace kvrfuzz
