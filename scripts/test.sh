#!/usr/bin/env bash
# Builds and runs every test: the release build, then the address + undefined-behaviour
# sanitizer build, then the simulator's tests under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in release asan tsan; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
