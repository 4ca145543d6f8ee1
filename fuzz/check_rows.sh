#!/usr/bin/env bash
# The driver's table lists exactly the library's exports: every exported function has a row
# (called, or skipped with its reason) and every exported data object its entry.
set -euo pipefail
lib=$1 driver=$2
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
nm -D --defined-only "$lib" | awk '$2 == "T" {print $3}' | sed 's/@.*//' | sort -u > "$tmp/functions"
nm -D --defined-only "$lib" | awk '$2 ~ /^[BDR]$/ {print $3}' | sed 's/@.*//' \
  | grep -v -E '^(_edata|_end|__bss_start)$' | sort -u > "$tmp/data"
"$driver" --list > "$tmp/list"
grep -v ' data$' "$tmp/list" | awk '{print $1}' | sort > "$tmp/rows"
grep ' data$' "$tmp/list" | awk '{print $1}' | sort > "$tmp/rowdata"
status=0
if ! diff -u "$tmp/functions" "$tmp/rows" > "$tmp/diff"; then
  echo "exported functions and fuzz rows differ (- exported without a row, + row without an export):"
  grep -E '^[-+][^-+]' "$tmp/diff" | head -50
  status=1
fi
if [ "$(sort -u "$tmp/rows" | wc -l)" -ne "$(wc -l < "$tmp/rows")" ]; then
  echo "functions with two rows:"; uniq -d "$tmp/rows"; status=1
fi
if ! diff -u "$tmp/data" "$tmp/rowdata" > "$tmp/diff"; then
  echo "exported data objects and the driver's list differ:"; grep -E '^[-+][^-+]' "$tmp/diff"; status=1
fi
[ $status -eq 0 ] && echo "$(wc -l < "$tmp/rows") functions, $(grep -c skipped "$tmp/list" || true) of them skipped; $(wc -l < "$tmp/rowdata") data objects"
exit $status
