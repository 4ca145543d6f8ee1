#!/usr/bin/env bash
# Builds and runs the benchmarks (x86_64). Extra arguments go to Google Benchmark,
# e.g. bench/run.sh --benchmark_filter=Copy
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"
exec build/bench/bench/kvr_bench --benchmark_counters_tabular=true "$@"
