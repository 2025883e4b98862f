#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-clang, with the clang
# tests) and runs each for a short fixed time on a seed corpus from content/
# and tests/fuzz/seeds.
#   scripts/fuzz.sh [seconds per target, default 30]
# FUZZ_SEED picks libFuzzer's seed (default 1, so CI runs alike; 0: random).
# A crash leaves its input in build-clang/findings/<target>/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-${FUZZ_SECONDS:-30}}
scripts/build-clang.sh

B=build-clang
seed() {  # seed <target> <files...>
  local dir="$B/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do cp "$f" "$dir/"; done
}
rm -rf "$B/corpus"
seed fuzz_scene_loader content/Scenes/*.scene.json content/Resources/*.template.json
seed fuzz_prefs tests/fuzz/seeds/prefs/*
seed fuzz_text_json content/Resources/LanguageText/*.json
seed fuzz_text_xml tests/fuzz/seeds/text_xml/*
seed fuzz_text_csv tests/fuzz/seeds/text_csv/*
# A real bundle of a content folder, made by the project's own builder.
"$B/tools/bundle_builder" "$B/seed-bundles" Linux texts=content/Resources/LanguageText >/dev/null
seed fuzz_bundle_index "$B/seed-bundles/texts" "$B/seed-bundles/Linux"
seed fuzz_store_pages tests/fuzz/seeds/store_pages/*

# The targets run side by side (each is one process), then report in turn.
targets=(fuzz_scene_loader fuzz_prefs fuzz_text_json fuzz_text_xml fuzz_text_csv fuzz_bundle_index fuzz_store_pages)
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$B/findings/$t"
  "$B/tests/fuzz/$t" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -seed="${FUZZ_SEED:-1}" \
    -artifact_prefix="$B/findings/$t/" -print_final_stats=1 "$B/corpus/$t" > "$B/findings/$t.log" 2>&1 &
  pids[$t]=$!
done
status=0
for t in "${targets[@]}"; do
  echo "== $t (${SECONDS_EACH}s)"
  if ! wait "${pids[$t]}"; then
    echo "$t found a failure:"
    # The report's head names the fault and its stack; the tail, the input.
    grep -m1 -A30 "ERROR:" "$B/findings/$t.log" || true
    tail -n 8 "$B/findings/$t.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "$B/findings/$t.log" || true
  fi
done
exit $status
