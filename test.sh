#!/usr/bin/env bash
# Builds the x86, x86_64 and x86_64-asan flavours and runs every test of each.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
status=0
start=$(date +%s)
for preset in x86 x86_64 x86_64-asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if ! ctest --preset "$preset" -j "$jobs"; then status=1; fi
done
# The libFuzzer harness (x86_64, ASan and UBSan) from the committed corpus for a short,
# bounded time from a fixed seed; any crash or failed check fails the run.
# fuzz/run.sh SECONDS runs it longer.
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
if ! fuzz/run.sh 30 -seed=1; then status=1; fi
echo "test.sh: $(( $(date +%s) - start )) s"
exit $status
