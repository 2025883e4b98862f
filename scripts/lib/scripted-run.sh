# Sourced by the scripted runs (scripts/*-run.sh). A run is three steps:
#
#   start_run out/NAME [SUBDIR...]    # fresh screenshot folder and data folder
#   play "$out/run.log" --scene X --seconds 30 --screenshot "$out" ...
#   check_run "$out/run.log" "InitScene MainMenu X Clock" "milestone" ...
#
# `play` runs the app headless on the deterministic clock with a fresh data
# folder ($data) and keeps its whole log; `check_run` fails the run unless
# the scenes were loaded in exactly that order, each milestone (an extended
# regular expression) was logged after the one before, and the log has no
# error, warning, exception or sanitizer line other than those the script
# names with `expect_line REGEX` beforehand. CI runs every scripts/*-run.sh.

APP=${APP:-build/app/app}
run_name=$(basename "$0" .sh)
expected_lines=()
# The content ships no store record of the app's own (it has no store listing
# yet), so a device run's house ad keeps its default content and says so once.
expected_lines+=("Last Page Ad init failed: AppStore info of current Application not found")
# A device run's SDK spaces interstitials 65 s apart: a scene change sooner is
# answered so, and the change goes on without one.
expected_lines+=("Interstitial Ad Failed to Show: Interval not yet passed")

# `start_run OUT [SUBDIR...]` empties the screenshot folder OUT (made
# absolute), makes its SUBDIRs and a fresh data folder that is removed on
# exit; it sets $out and $data.
start_run() {
  out=$(realpath -m "$1")
  shift
  rm -rf "$out" && mkdir -p "$out"
  for sub in "$@"; do mkdir -p "$out/$sub"; done
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
}

# A new empty data folder for the next `play` (runs that must not share prefs).
fresh_data() {
  rm -rf "$data" && data=$(mktemp -d)
}

# `free_port`: a loopback port nobody listens on now, for a run's own server.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# `world W H X Y`: the pixel (y up) of a world point on a W x H screen, for
# the scenes' cameras that show 10.8 units of height around the origin.
world() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = h / 10.8; printf "%d,%d", w / 2 + x * s, h / 2 + y * s }'
}

# `each_size FN [SIZE...]`: `FN SIZE W H LOG` for each screen size (16:9 and
# 4:3 unless given), each on a fresh data folder; LOG is the size's run.log.
each_size() {
  local fn=$1 size
  shift
  [ $# -gt 0 ] || set -- 1920x1080 1024x768
  for size in "$@"; do
    fresh_data
    "$fn" "$size" "${size%x*}" "${size#*x}" "$out/$size/run.log"
  done
}

# `play LOG ARGS...` runs the app with ARGS on $data, its log into LOG.
play() {
  local log=$1
  shift
  local status=0
  "$APP" --headless --deterministic --data-dir "$data" "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$run_name: the app exited with $status; the log's end ($log):" >&2
    tail -n 20 "$log" >&2
    return "$status"
  fi
}

# `expect_line REGEX`: an error or warning line this run is meant to log.
expect_line() {
  expected_lines+=("$1")
}

# `check_run LOG "SCENE SCENE ..." [MILESTONE...]`
check_run() {
  local log=$1 want=$2
  shift 2
  local failed=0 scenes from=1 m n bad
  scenes=$(sed -n 's/^Scene loaded: //p' "$log" | tr '\n' ' ' | sed 's/ $//')
  if [[ "$scenes" != "$want" ]]; then
    echo "$run_name: the scenes were:  $scenes" >&2
    echo "$run_name: expected:         $want" >&2
    failed=1
  fi
  for m in "$@"; do
    n=$(tail -n +"$from" "$log" | grep -n -m1 -E -- "$m" | cut -d: -f1) || true
    if [ -z "$n" ]; then
      echo "$run_name: not logged after line $((from - 1)): $m" >&2
      failed=1
      break
    fi
    from=$((from + n))
  done
  bad=$(grep -E '^\[(Error|Warning|Exception)\] |terminate called|runtime error:|ERROR: AddressSanitizer' "$log" || true)
  for m in "${expected_lines[@]}"; do
    bad=$(grep -v -E -- "$m" <<<"$bad" || true)
  done
  if [ -n "$bad" ]; then
    echo "$run_name: unexpected lines in $log:" >&2
    echo "$bad" >&2
    failed=1
  fi
  if [ "$failed" -ne 0 ]; then
    echo "$run_name: FAILED (whole log: $log)" >&2
    return 1
  fi
  local dir shots
  dir=$(dirname "$log")
  shots=$(find "$dir" -maxdepth 1 -name '*.png' | wc -l)
  echo "$run_name: ok: $scenes; $# milestones; $shots screenshots in $dir"
}
