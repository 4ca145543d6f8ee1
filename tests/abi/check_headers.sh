#!/usr/bin/env bash
# Every public header compiles on its own as C99 (-pedantic -Werror) and as C++17.
set -euo pipefail
cc=$1 cxx=$2 src=$3 flavour=$4
flags=(); [ "$flavour" = x86 ] && flags=(-m32)
inc=(-I"$src/include" -I"$src/kvri/include" -I"$src/kvrs/include")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
n=0
for h in "$src"/include/*.h "$src"/kvri/include/*.h "$src"/kvrs/include/*.h; do
  printf '#include "%s"\n#include "%s"\nint kvr_header_check_%d;\n' "$(basename "$h")" "$(basename "$h")" "$n" > "$tmp/t.c"
  "$cc" "${flags[@]}" -std=c99 -pedantic -Wall -Wextra -Werror "${inc[@]}" -c "$tmp/t.c" -o "$tmp/t.o"
  cp "$tmp/t.c" "$tmp/t.cpp"
  "$cxx" "${flags[@]}" -std=c++17 -pedantic -Wall -Wextra -Werror "${inc[@]}" -c "$tmp/t.cpp" -o "$tmp/t.o"
  n=$((n + 1))
done
echo "$n headers compile as C99 and C++17"
