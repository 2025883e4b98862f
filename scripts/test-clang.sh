#!/usr/bin/env bash
# Builds the tests with clang (warnings as errors) into build-clang and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
export CC=clang CXX=clang++
VEXO_EXTRA_PACKAGES="clang" scripts/setup.sh build-clang -DVEXO_WERROR=ON -DVEXO_BENCH=OFF
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"
