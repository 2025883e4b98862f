#!/usr/bin/env bash
# Runs a command and fails when it fails or when its log has an error or
# exception line ("[Error] ...", "[Exception] ..."), listing those lines.
#   scripts/check-log.sh build/app/app --headless --seconds 3
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "check-log: '$*' exited with $status" >&2
  exit "$status"
fi
if grep -E '^\[(Error|Exception)\] |terminate called' "$log" >/dev/null; then
  echo "check-log: error lines in the log of '$*':" >&2
  grep -E '^\[(Error|Exception)\] |terminate called' "$log" >&2
  exit 1
fi
