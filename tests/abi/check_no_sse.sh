#!/usr/bin/env bash
# The x86 flavour runs on the 64-bit packed-integer unit and x87 only: no xmm register may
# appear in its code (the MXCSR helpers use ldmxcsr/stmxcsr, which name none).
set -euo pipefail
lib=$1
hits=$(objdump -d --no-show-raw-insn "$lib" | grep -c -E '%[xyz]mm[0-9]' || true)
if [ "$hits" != 0 ]; then
  echo "SSE registers used in $lib:"
  objdump -d --no-show-raw-insn "$lib" | grep -E '%[xyz]mm[0-9]|>:$' | grep -B1 -E 'mm[0-9]' | head -40
  exit 1
fi
echo "no SSE register in $lib"
