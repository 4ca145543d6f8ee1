#!/usr/bin/env bash
# Builds both flavours of libkvr in Release, installs them under dist/<flavour>, and builds
# and runs the examples against each installed library.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
jobs=$(nproc)
for flavour in x86 x86_64; do
  cmake --preset "$flavour" -DKVR_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$PWD/dist/$flavour" >/dev/null
  cmake --build --preset "$flavour" -j "$jobs"
  cmake --install "build/$flavour" >/dev/null
  flags=(); [ "$flavour" = x86 ] && flags=(-m32)
  mkdir -p "build/examples-$flavour"
  for src in examples/*.c; do
    exe="build/examples-$flavour/$(basename "${src%.c}")"
    PKG_CONFIG_PATH="$PWD/dist/$flavour/lib/pkgconfig" \
      cc -std=c99 -Wall -Wextra -Werror "${flags[@]}" "$src" -o "$exe" \
         -I"dist/$flavour/include/kvr" -L"dist/$flavour/lib" -lkvr -Wl,-rpath,"$PWD/dist/$flavour/lib"
    echo "== $flavour: $exe"
    "$exe"
  done
done
