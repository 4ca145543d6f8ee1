#!/usr/bin/env bash
# Replays every input of the committed corpus through the random driver's --replay.
set -euo pipefail
driver=$1 dir=$2
shopt -s nullglob
files=("$dir"/*)
[ ${#files[@]} -eq 0 ] && { echo "empty corpus"; exit 0; }
exec "$driver" --replay "${files[@]}"
