#!/usr/bin/env bash
# Runs every scene generator (each tools/scenes/*.py that runs as a script)
# side by side and fails when one fails or when rerunning them changes a file:
# the committed scenes must be what their generators write. Generators write
# files of their own, so they may run together. CI runs this.
#   scripts/check-scenes.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ beside the tools

# Each file that differs from the last commit (changed, new or gone) with a hash of what it holds now.
state() {
  { git diff --name-only HEAD; git ls-files --others --exclude-standard; } | sort -u | while read -r f; do
    if [ -e "$f" ]; then sha1sum "$f"; else echo "gone $f"; fi
  done
}

generators=()
for g in tools/scenes/*.py; do
  grep -qE '^if __name__ == ["'"'"']__main__["'"'"']:' "$g" && generators+=("$g")
done
if [ ${#generators[@]} -eq 0 ]; then
  echo "check-scenes: no generator under tools/scenes" >&2
  exit 1
fi
not_executable=()
for g in "${generators[@]}"; do
  [ -x "$g" ] || not_executable+=("$g")
done

before=$(state)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
declare -A pids
for g in "${generators[@]}"; do
  python3 "$g" >"$logs/$(basename "$g").log" 2>&1 &
  pids[$g]=$!
done
failed=()
for g in "${!pids[@]}"; do
  if ! wait "${pids[$g]}"; then
    echo "== $g: FAILED"
    cat "$logs/$(basename "$g").log"
    failed+=("$g")
  fi
done
after=$(state)

status=0
if [ ${#failed[@]} -gt 0 ]; then
  echo "check-scenes: failed: ${failed[*]}" >&2
  status=1
fi
if [ "$before" != "$after" ]; then
  { diff <(echo "$before") <(echo "$after") || true; } | sed -n 's/^[<>] [^ ]*  *//p' | sort -u
  echo "check-scenes: rerunning the generators changed the files above: commit a generator with its output" >&2
  status=1
fi
if [ ${#not_executable[@]} -gt 0 ]; then
  echo "check-scenes: not executable (chmod +x): ${not_executable[*]}" >&2
  status=1
fi
[ $status -eq 0 ] && echo "check-scenes: ${#generators[@]} generators, no change"
exit $status
