#!/usr/bin/env bash
# Installs what building and testing kvr needs on a Debian 12 machine, only what is missing.
# Usage: scripts/deps.sh [build|test|bench]
set -euo pipefail
what=${1:-build}
# libX11 for text drawing, in both flavours (the i386 one for the x86 build); Highway for the
# x86_64 flavour's run-time choice of lanes (the i386 flavour does not use it: no :i386 package).
pkgs=(cmake ninja-build g++ g++-multilib binutils libgtest-dev perl pkg-config libx11-dev libx11-dev:i386
      libhwy-dev)
case "$what" in
  # A headless X server with the misc, 75 and 100 dpi fonts and xdpyinfo for the text tests;
  # clang and its libFuzzer runtime for the fuzz preset.
  test) pkgs+=(libfftw3-dev xvfb xfonts-base xfonts-75dpi xfonts-100dpi x11-utils clang libclang-rt-14-dev) ;;
  bench) pkgs+=(libbenchmark-dev libopencv-dev libfftw3-dev) ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! dpkg --print-foreign-architectures | grep -qx i386; then need_i386=1; else need_i386=0; fi
if [ ${#missing[@]} -eq 0 ] && [ $need_i386 -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "kvr needs these packages: ${missing[*]}" >&2
  [ $need_i386 -eq 1 ] && echo "and the i386 architecture: dpkg --add-architecture i386" >&2
  echo "run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
[ $need_i386 -eq 1 ] && dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
