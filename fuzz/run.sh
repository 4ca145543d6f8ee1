#!/usr/bin/env bash
# Runs the libFuzzer harness (build it first: cmake --preset fuzz && cmake --build --preset fuzz)
# for SECONDS (default 30) from the committed corpus, with new inputs kept in a scratch copy so
# the repository's corpus stays small. A crash or a failed check leaves its input in
# build/fuzz/artifacts/ and fails the run; add it to fuzz/corpus/ once the fault is fixed.
# Usage: fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
shift || true
bin=build/fuzz/fuzz/kvr_fuzz
[ -x "$bin" ] || { echo "fuzz/run.sh: build the fuzz preset first" >&2; exit 2; }
work=build/fuzz/corpus-work
art=build/fuzz/artifacts
mkdir -p "$work" "$art"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# -rss_limit_mb: a case allocates at most a few 16 MB buffers; -timeout: no call takes seconds.
exec "$bin" -max_total_time="$secs" -timeout=20 -rss_limit_mb=4096 -max_len=4096 \
  -artifact_prefix="$art/" -print_final_stats=1 "$@" "$work" fuzz/corpus
