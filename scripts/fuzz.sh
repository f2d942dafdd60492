#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++-19, or $FUZZ_CXX; ONSLAUGHT_FUZZ=ON) in build/fuzz and runs
# each for SECONDS (default 60) on a copy of its seed corpus: every fuzz/fuzz_*.cpp target, or only
# the targets named after SECONDS. scripts/setup.sh installs clang-19 and its libFuzzer. The
# preferences seeds (SQLite files) are made by fuzz/make_prefs_seeds.py. Inputs found along the way
# stay in build/fuzz/corpus/<target>/; crashing inputs go to build/fuzz/artifacts/<target>/. Exits non-zero
# when a target failed. CI runs it for a few seconds per target as a smoke run; not part of
# scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
build=build/fuzz

compiler=${FUZZ_CXX:-clang++-19}
if ! command -v "$compiler" >/dev/null; then
  echo "fuzz.sh: $compiler not found (scripts/setup.sh installs clang-19)" >&2
  exit 2
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DONSLAUGHT_FUZZ=ON -DONSLAUGHT_TESTS=OFF -DONSLAUGHT_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  if [ "$target" = fuzz_prefs ]; then python3 fuzz/make_prefs_seeds.py "$corpus"; fi
  echo "=== $target: ${seconds}s on $corpus"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus"; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "all fuzz targets ran ${seconds}s without a finding"
