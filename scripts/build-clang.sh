#!/usr/bin/env bash
# Configures and builds build-clang: clang, warnings as errors, address and
# undefined-behaviour sanitizers, the tests and the libFuzzer targets on the
# same objects (no benchmarks). Used by scripts/test-clang.sh and scripts/fuzz.sh.
#   scripts/build-clang.sh [--packages-only]   # only install what it and the GCC build need
set -euo pipefail
cd "$(dirname "$0")/.."
export CC=clang CXX=clang++
if [ "${1:-}" = "--packages-only" ]; then
  VEXO_EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/setup.sh --packages-only
  exit 0
fi
VEXO_EXTRA_PACKAGES="clang libclang-rt-14-dev" \
  scripts/setup.sh build-clang -DVEXO_WERROR=ON -DVEXO_FUZZ=ON -DVEXO_BENCH=OFF
