#!/usr/bin/env bash
# Builds the tests with clang into build-clang and runs them: warnings as
# errors, address and undefined-behaviour sanitizers, and the libFuzzer
# targets' coverage, so that scripts/fuzz.sh reuses this one build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-clang.sh
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"
