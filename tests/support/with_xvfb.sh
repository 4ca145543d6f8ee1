#!/bin/sh
# with_xvfb.sh "<server arguments>" command...: runs the command against a private Xvfb
# (DISPLAY names it, XVFB_PID is its process).
# The server takes a free display number (-displayfd), does not reset when its last client
# leaves (-noreset: a resetting server refuses some of the next connections), is polled with
# xdpyinfo until it answers (about 5 s at most) and is stopped on every exit.
set -u
args=$1
shift
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# shellcheck disable=SC2086
Xvfb -displayfd 3 $args -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
pid=$!
i=0
until [ -s "$dir/display" ] && xdpyinfo -display ":$(cat "$dir/display")" >/dev/null 2>&1; do
  i=$((i + 1))
  if [ $i -gt 50 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "with_xvfb.sh: Xvfb did not start" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.1
done
XVFB_PID=$pid DISPLAY=":$(cat "$dir/display")" "$@"
