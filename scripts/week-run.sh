#!/usr/bin/env bash
# Seven days from the main menu on one data folder, as a child plays them on
# a phone (the device stand-in), by the end-to-end test Week.* on the
# deterministic clock: each day the clock hub's slots, the button-row hub's
# visits (it presses its current activity by itself), every activity played
# to its end, the profession selection's picture book and its star catching.
# At 16:9 and 4:3, side by side; a screenshot of each scene and the test's
# "Week: ..." lines in out/week/<W>x<H>/. Fails unless every activity of both
# hubs, the book and the star catching were reached, each day's "MDay" rose
# by one, and no error or warning was logged beyond the device stand-in's.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-out/week}")
rm -rf "$out" && mkdir -p "$out"
sizes=(1280x720 1024x768)

# Lines the device stand-in logs on every device run: no store record, no
# Java classes behind the plugins, the SDK's 65 s between interstitials, the
# rate-me offer's limit, no remote values file, the ads bridge the test's
# engine makes only after the first scene change, the dress-up opened
# straight from its plate (no costume chosen, nothing recorded after it).
expected='Last Page Ad init failed: AppStore info|Java class not found|JavaException - no class|Interval not yet passed|Rate me dialogue display limits exceeded|Remote config fetch failed: no remote values file|Ads Manager bridge not created|DressMeMaster: no costume set for skin -1|DressMeMaster: no scene recorded for after the dress-up'

pids=()
for size in "${sizes[@]}"; do
  mkdir -p "$out/$size"
  # By test name, not binary: the test folders may move.
  VEXO_TEST_SHOTS="$out/$size" VEXO_TEST_SIZE="$size" ctest --test-dir build -R '^Week\.' -V --no-tests=error \
    >"$out/$size/test.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!sizes[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "week-run: the test failed at ${sizes[$i]}; its log's end ($out/${sizes[$i]}/test.log):" >&2
    grep -E "Failure|Week:" "$out/${sizes[$i]}/test.log" | tail -n 20 >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

check() {  # size
  local log=$out/$1/week.log bad=0 want n
  sed -n 's/^[0-9]*: Week: //p' "$out/$1/test.log" >"$log"
  # The button-row hub's seven activities, each pressed by itself at least once.
  for n in 0 1 2 3 4 5 6; do
    grep -q "log \[Log\] Button-row hub: activity $n pressed by itself" "$log" ||
      { echo "week-run: $1: the button-row hub never pressed activity $n" >&2; bad=1; }
  done
  # Each activity's scenes: the button-row hub's (profession selection, dress-up, bus,
  # firefighter, stars, hide-and-seek, school), the clock hub's (start of day, the
  # shop and the warehouse, lunch, the action shop and the tax inspector, the trip
  # home) and the book with its star catching.
  for want in ProSelection DressMe TicketBooth InsideBus CatchPpl Astronomer HideAndSeek School \
    Parking InSchoolStart Loc1 Loc2 Warehouse SetToysOnShelves BeforeLunch Lunch TaxInspector GoHome \
    Book AstronomerNew; do
    grep -q "scene $want\$" "$log" || { echo "week-run: $1: never reached $want" >&2; bad=1; }
  done
  for want in "clock hub taps Shop Icon" "clock hub taps Warehouse Icon" "clock hub taps Action Shop Icon" \
    "clock hub taps Tax Icon" "profession selection chooses Book Button" "log \[Log\] AstronomerNew: hit 10 of 10" \
    "log \[Log\] Constellation shown" "week done: 7 days, MDay 8"; do
    grep -q -E "$want" "$log" || { echo "week-run: $1: never logged: $want" >&2; bad=1; }
  done
  # "MDay" rose by one each day: day N starts with MDay N.
  local days
  days=$(grep -E '^day [0-9]+ MDay [0-9]+$' "$log" | awk '$2 != $4 { print "day " $2 " starts with MDay " $4 }')
  [ "$(grep -c -E '^day [0-9]+ MDay' "$log")" -eq 7 ] || { echo "week-run: $1: not seven days" >&2; bad=1; }
  [ -z "$days" ] || { echo "week-run: $1: $days" >&2; bad=1; }
  local lines
  lines=$(grep -E 'log \[(Error|Warning|Exception)\]' "$log" | grep -v -E "$expected" || true)
  [ -z "$lines" ] || { echo "week-run: $1: unexpected lines:" >&2; echo "$lines" >&2; bad=1; }
  [ "$bad" -eq 0 ] || { echo "week-run: FAILED at $1 (whole log: $log)" >&2; return 1; }
  echo "week-run: ok at $1: 7 days, MDay 1 to 8; $(grep -c ' scene ' "$log") scenes, the button-row hub's 7 activities," \
    "the clock hub's slots, the book and its star catching; $(find "$out/$1" -name '*.png' | wc -l) screenshots in $out/$1"
}
status=0
for size in "${sizes[@]}"; do check "$size" || status=1; done
exit "$status"
