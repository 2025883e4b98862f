#!/usr/bin/env bash
# Builds and runs every test. With SANITIZE=1, builds with address and
# undefined-behaviour sanitizers into build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SANITIZE:-0}" = 1 ]; then
  scripts/setup.sh build-asan -DVEXO_SANITIZE=ON -DVEXO_WERROR=ON -DVEXO_BENCH=OFF
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
else
  # WERROR=ON|OFF sets warnings as errors; unset, the build keeps what it has (off when new).
  scripts/setup.sh build ${WERROR:+-DVEXO_WERROR=$WERROR}
  ctest --test-dir build --output-on-failure -j "$(nproc)"
fi
