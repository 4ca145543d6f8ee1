#!/usr/bin/env bash
# Builds the x86, x86_64, x86_64-asan and x86-asan flavours and runs every test of each.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
status=0
start=$(date +%s)
for preset in x86 x86_64 x86_64-asan x86-asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if ! ctest --preset "$preset" -j "$jobs"; then status=1; fi
done
# The i386 sanitizer build (gcc -m32, ASan and UBSan) also runs the random driver from a second
# seed (its CTest run covered seed 0 and the corpus replay): faults that exist only in 32-bit
# pointer arithmetic show there first. A failing input is kept in build/x86-asan/.
echo "== x86-asan random driver, seed 1"
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/x86-asan/fuzz/kvr_fuzz_random --seed 1 --failure-file build/x86-asan/fuzz-failure.bin 24; then
  status=1
fi
# The libFuzzer harness (x86_64, ASan and UBSan) from the committed corpus for a short,
# bounded time from a fixed seed; any crash or failed check fails the run.
# fuzz/run.sh SECONDS runs it longer.
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
if ! fuzz/run.sh 30 -seed=1; then status=1; fi
echo "test.sh: $(( $(date +%s) - start )) s"
exit $status
