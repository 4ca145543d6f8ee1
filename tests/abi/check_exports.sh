#!/usr/bin/env bash
# The dynamic symbols a library defines must be exactly the functions and data that the
# public headers declare with KVR_API: nothing internal leaks, nothing declared is missing.
set -euo pipefail
lib=$1 cc=$2 src=$3
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
printf '#include "kvr.h"\n' > "$tmp/all.c"
"$cc" -E -P -DKVR_API=__kvr_api__ -I"$src/include" -I"$src/kvri/include" -I"$src/kvrs/include" \
      "$tmp/all.c" > "$tmp/pp.c"
# Each declaration after the marker: the name is the identifier before "(" (a function) or
# before ";" (data).
perl -0777 -ne 'while (/__kvr_api__([^;]*);/g) { my $d = $1; $d =~ s/\s+/ /g;
  if ($d =~ /([A-Za-z_]\w*)\s*\(/) { print "$1\n" } elsif ($d =~ /([A-Za-z_]\w*)\s*$/) { print "$1\n" } }' \
  "$tmp/pp.c" | sort -u > "$tmp/declared"
nm -D --defined-only "$lib" | awk '{print $NF}' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' \
  | sed 's/@.*//' | sort -u > "$tmp/exported"
if ! diff -u "$tmp/declared" "$tmp/exported" > "$tmp/diff"; then
  echo "exports differ from the public headers (- declared only, + exported only):"
  grep -E '^[-+][^-+]' "$tmp/diff" | head -100
  exit 1
fi
echo "$(wc -l < "$tmp/declared") symbols exported, all declared"
