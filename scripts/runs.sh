#!/usr/bin/env bash
# Plays every scripted run (scripts/*-run.sh) on build/, side by side, and
# fails when one of them does; each run's output follows as it ends. A run's
# screenshots and log stay in its out/ folder.
#   scripts/runs.sh [NAME...]    # e.g. shop tax; default: all
#   scripts/runs.sh --list       # each run's name and what it plays: its own
#                                # first comment line, to the end of that sentence
set -uo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--list" ]; then
  for r in scripts/*-run.sh; do
    # The comment block under the shebang, up to its first ". " or ": " (or its end).
    summary=$(awk 'NR == 1 && /^#!/ { next }
      /^#/ { sub(/^# ?/, ""); text = text (text == "" ? "" : " ") $0
             if (match(text, /[.:]( |$)/)) { print substr(text, 1, RSTART); done = 1; exit }
             next }
      { exit }
      END { if (!done && text != "") print text }' "$r")
    summary=${summary%[.:]}
    printf '%-16s %s\n' "$(basename "$r" -run.sh)" "$summary"
  done
  exit 0
fi
if [ $# -gt 0 ]; then
  runs=()
  for n in "$@"; do runs+=("scripts/$n-run.sh"); done
else
  runs=(scripts/*-run.sh)
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
declare -A pids
for r in "${runs[@]}"; do
  name=$(basename "$r" .sh)
  "$r" >"$logs/$name.log" 2>&1 &
  pids[$name]=$!
done
failed=()
for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    echo "== $name: passed"
    grep -E "^[a-z-]+-run: " "$logs/$name.log" || tail -n 3 "$logs/$name.log"
  else
    echo "== $name: FAILED"
    cat "$logs/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "runs: failed: ${failed[*]}" >&2
  exit 1
fi
echo "runs: all ${#runs[@]} scripted runs passed"
