#!/usr/bin/env bash
# The medical check-up chain, headless and reproducible, the way a child gets
# there: main menu -> clock hub -> button-row hub -> profession selection ->
# the doctor button -> the dress-up scene, where the three sets are tapped
# left to right until the asked-for one is on -> the drawn test (the eye
# chart: the right answer of each row, as seed 1 draws them, until the last
# row is read) -> the thermometer scene; the same chain once more through the weight test
# (out/checkup/weight-<W>x<H>/). Then the hearing test and the height test on their own, and the thermometer scene
# on its own, once healthy (seed 5) and once with a fever (seed 2: the pill,
# then the glass). At 16:9 and 4:3; screenshots every second in
# out/checkup/<W>x<H>/, out/checkup/height-<W>x<H>/ and out/checkup/temperature-<seed>-<W>x<H>/. Fails when
# the scenes come in another order, a milestone is missing or an error is logged.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/checkup}" 1920x1080 1024x768 temperature-5-1920x1080 temperature-5-1024x768 \
  temperature-2-1920x1080 temperature-2-1024x768 height-1920x1080 height-1024x768 weight-1920x1080 weight-1024x768

# Pixel of a world point (y up) on a W x H screen with the cameras' half height of 5.4.
world() { awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { u = h / 10.8; printf "%d,%d", w / 2 + x * u, h / 2 + y * u }'; }
ui() { awk -v w="$1" -v h="$2" -v ax="$3" -v x="$4" -v y="$5" 'BEGIN { s = h / 1080; printf "%d,%d", ax * w + x * s, y * s }'; }

# Error, exception and sanitizer lines of a log on stdin, echoed; false when there are none.
bad_lines() { grep -E '\[(Error|Exception)\]|terminate called|runtime error:|ERROR: AddressSanitizer' >&2; }

# A test played on its own ($log) must load its scene, then the hub, and log no error.
ended_at_hub() {
  local scenes
  scenes=$(grep -o "^Scene loaded: .*" <<<"$log" | cut -d' ' -f3 | tr '\n' ' ')
  echo "$size $1: $scenes"
  if [[ "$scenes" != *"$2 Clock "* ]]; then
    echo "$size: the $1 test did not end at the hub" >&2
    status=1
  fi
  if bad_lines <<<"$log"; then status=1; fi
  return 0
}

# `milestones NAME LINE...`: each line (an extended regular expression) logged in $log, in order.
milestones() {
  local name=$1 rest=$log m n
  shift
  for m in "$@"; do
    n=$(grep -n -m1 -E -- "$m" <<<"$rest" | cut -d: -f1) || true
    if [ -z "$n" ]; then
      echo "$size $name: not logged: $m" >&2
      status=1
      return 0
    fi
    rest=$(tail -n +"$((n + 1))" <<<"$rest")
  done
}

status=0
for size in 1920x1080 1024x768; do
  w=${size%x*} h=${size#*x}
  # The eye chart's answer buttons beside the helper's chart (the middle one) in the close view.
  answer() { awk -v w="$w" -v h="$h" -v i="$1" 'BEGIN { u = h / 4.4; printf "%d,%d", w / 2 + 1.45 * u, h / 2 + (1.5 - 0.75 * i) * u }'; }
  taps=()
  t=61
  for a in 0 0 2 2 0; do taps+=(--tap "$(answer $a)@$t") && t=$((t + 2)); done
  # The way to the dress-up scene and its three sets, tapped left to right.
  chain=(--tap "$((w / 2)),$((h * 320 / 720))@2.5" --tap "$(ui "$w" "$h" 1 -140 130)@6.5"
    --tap "$(world "$w" "$h" -1.8 1.6)@23" --tap "$(world "$w" "$h" -2.48 1.72)@26"
    --tap "$(world "$w" "$h" 0.9 -2.6)@37" --tap "$(world "$w" "$h" 3.2 -2.2)@40"
    --tap "$(world "$w" "$h" 5.5 -2.6)@43")
  log=$("$APP" --headless --deterministic --seed "${SEED:-1}" --seconds 96 --size "$size" --data-dir "$data/$size" \
    --screenshot "$out/$size" --screenshot-interval 60 "${chain[@]}" "${taps[@]}" 2>&1)
  scenes=$(grep -o "^Scene loaded: .*" <<<"$log" | cut -d' ' -f3 | tr '\n' ' ')
  echo "$size: $scenes"
  if [[ "$scenes" != *"ProSelection DressMe Oculist Temperature "* ]]; then
    echo "$size: expected the profession selection, the dress-up scene, the eye chart, then the thermometer (SEED=1 draws the eye chart)" >&2
    status=1
  fi
  milestones "eye chart" "DressMe: the asked-for set is on" \
    "Oculist: row 4, the answer" "Oculist: the last row is read; the test ends" "Scene loaded: Temperature"
  if bad_lines <<<"$log"; then status=1; fi

  # The chain through the weight test (seed 3 draws it): the pink scale from the panel, then the
  # start button once the display has come down; the weight is said and the thermometer follows.
  log=$("$APP" --headless --deterministic --seed 3 --seconds 76 --size "$size" --data-dir "$data/w-$size" \
    --screenshot "$out/weight-$size" --screenshot-interval 60 "${chain[@]}" \
    --tap "$(world "$w" "$h" 6.05 -4.2)@56" --tap "$(world "$w" "$h" 4.3 -0.1)@59.5" 2>&1)
  scenes=$(grep -o "^Scene loaded: .*" <<<"$log" | cut -d' ' -f3 | tr '\n' ' ')
  echo "$size seed 3: $scenes"
  if [[ "$scenes" != *"ProSelection DressMe Weight Temperature "* ]]; then
    echo "$size: expected the dress-up scene, the weight test, then the thermometer (seed 3 draws the weight test)" >&2
    status=1
  fi
  milestones weight "DressMe: the asked-for set is on" "Weight: [0-9]+ on the scale" "Scene loaded: Temperature"
  if bad_lines <<<"$log"; then status=1; fi

  # The hearing test on its own: the six pictures tapped in turn until five right answers end it.
  picture() { awk -v w="$w" -v h="$h" -v i="$1" 'BEGIN { u = h / 5.4; x = -0.75 + (i % 3 - 1) * 1.25; y = -0.95 + (i < 3 ? 0.65 : -0.65);
    printf "%d,%d", w / 2 + (x - 0.5) * u, h / 2 + (y + 1.5) * u }'; }
  taps=()
  t=9
  for sweep in 1 2 3 4 5 6; do
    for i in 0 1 2 3 4 5; do taps+=(--tap "$(picture $i)@$t"); t=$((t + 1)); done
    t=$((t + 2))
  done
  mkdir -p "$out/hearing-$size"
  log=$("$APP" --headless --deterministic --seed 3 --scene HearingTest --seconds 62 --size "$size" \
    --data-dir "$data/h-$size" --screenshot "$out/hearing-$size" --screenshot-interval 60 "${taps[@]}" 2>&1)
  ended_at_hub hearing HearingTest

  # The height test on its own: the left ruler picked, then its head dragged up in one
  # half-second sweep to 122 cm, over the top of every patient's head: the sweep passes
  # the height between two frames and ends the test there.
  mkdir -p "$out/height-$size"
  log=$("$APP" --headless --deterministic --seed 3 --scene Height --seconds 40 --size "$size" \
    --data-dir "$data/ht-$size" --screenshot "$out/height-$size" --screenshot-interval 60 \
    --tap "$(world "$w" "$h" 4.0 0.2)@9" --drag "$(world "$w" "$h" 2.0 -3.6):$(world "$w" "$h" 2.0 -1.55)@16" 2>&1)
  ended_at_hub height Height

  # The thermometer scene closes in on the patient: its points in that view.
  close() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN { u = h / 7.4563; printf "%d,%d", w / 2 + (x - 1.0) * u, h / 2 + (y + 1.5) * u }'; }
  for seed in 5 2; do
    log=$("$APP" --headless --deterministic --seed "$seed" --scene Temperature --seconds 34 --size "$size" \
      --data-dir "$data/t$seed-$size" --screenshot "$out/temperature-$seed-$size" --screenshot-interval 60 \
      --tap "$(close 1.5 -4.1)@6" --tap "$(close 1.5 -3.75)@7.5" --drag "$(close 1.5 -3.75):$(close -1.63 -2.51)@9" \
      --drag "$(world "$w" "$h" 1.49 -3.72):$(world "$w" "$h" -4.26 -3.17)@20" \
      --drag "$(world "$w" "$h" 3.18 -3.70):$(world "$w" "$h" -4.26 -3.17)@25" 2>&1)
    scenes=$(grep -o "^Scene loaded: .*" <<<"$log" | cut -d' ' -f3 | tr '\n' ' ')
    echo "$size seed $seed: $scenes $(grep -o 'Temperature: .*' <<<"$log" || true)"
    if [[ "$scenes" != *"Temperature Clock "* ]]; then
      echo "$size seed $seed: the thermometer scene did not end at the hub" >&2
      status=1
    fi
    if [ "$seed" = 5 ]; then milestones thermometer "Temperature: .*, healthy"; else milestones thermometer "Temperature: .*, fever"; fi
    if bad_lines <<<"$log"; then status=1; fi
  done
done
exit $status
