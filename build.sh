#!/usr/bin/env bash
# Builds both flavours of libkvr in Release, installs them under dist/<flavour>, then builds the
# examples against each installed library (with pkg-config and with the CMake package) and runs them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
jobs=$(nproc)
for flavour in x86 x86_64; do
  prefix="$PWD/dist/$flavour"
  cmake --preset "$flavour" -DKVR_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build --preset "$flavour" -j "$jobs"
  cmake --install "build/$flavour" >/dev/null
  m=(); [ "$flavour" = x86 ] && m=(-m32)
  libdir=$(ls -d "$prefix"/lib*/pkgconfig | head -1)
  out="build/examples-$flavour"
  mkdir -p "$out"
  # pkg-config
  for src in examples/*.c; do
    exe="$out/$(basename "${src%.c}")"
    # shellcheck disable=SC2046
    cc -std=c99 -Wall -Wextra -Werror "${m[@]}" "$src" -o "$exe" \
       $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs kvr) -Wl,-rpath,"$(dirname "$libdir")"
    echo "== $flavour: $(basename "$exe")"
    "$exe"
  done
  # CMake package: find_package(kvr) gives kvr::kvr
  cmake -S examples -B "$out/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_C_FLAGS="${m[*]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$out/cmake" >/dev/null
  echo "== $flavour: examples also build through find_package(kvr)"
done
