#!/usr/bin/env bash
# No fused multiply-add in the library: the x87 reference rounds every product, so a fused
# operation (which GCC forms from a multiply and an add in AVX2 code unless contraction is off)
# would change bits. A function may use one only if its comment argues why the bits stay; it is
# then listed in fma_allowed.txt (one mangled name a line, '#' comments).
set -euo pipefail
lib=$1
allowed=$(dirname "$0")/fma_allowed.txt
hits=$(objdump -d --no-show-raw-insn "$lib" | awk -v list="$allowed" '
  BEGIN { while ((getline l < list) > 0) { sub(/#.*/, "", l); gsub(/[ \t]/, "", l); if (l != "") ok[l] = 1 } }
  /^[0-9a-f]+ <.*>:$/ { fn = $2; gsub(/^<|>:$/, "", fn); next }
  /\tv?f[n]?m(add|sub|addsub|subadd)[0-9][0-9][0-9][ps][sdh]/ { if (!(fn in ok)) print fn ": " $0 }')
if [ -n "$hits" ]; then
  echo "fused multiply-add outside an argued function in $lib:"
  echo "$hits" | head -40
  exit 1
fi
echo "no unargued fused multiply-add in $lib"
