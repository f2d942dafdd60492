#!/usr/bin/env bash
# Golden traces: runs each scenario of tests/golden/ and compares the sha256 of its trace with the
# one checked in, so a change of behaviour, or a build or machine that runs differently, shows.
#
#   scripts/golden.sh             check every scenario (builds the release `onslaught` first)
#   scripts/golden.sh --refresh   write the hashes the current build gives (after a change of
#                                 behaviour you meant: commit the new tests/golden/*.sha256)
#   --bin PATH                    use this `onslaught` instead of building the release one
#
# A scenario NAME is tests/golden/NAME.args: the `onslaught` arguments, on one line, with paths
# from the repository root. Each runs on a fresh preferences store. A mismatch keeps the new trace
# and names it, and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
refresh=0
bin=
while [ $# -gt 0 ]; do
  case $1 in
    --refresh) refresh=1 ;;
    --bin) bin=$2; shift ;;
    *) echo "usage: scripts/golden.sh [--refresh] [--bin PATH]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target onslaught >/dev/null
  bin=build/release/app/onslaught
fi

out=$(mktemp -d)
failed=0
for args_file in tests/golden/*.args; do
  name=$(basename "$args_file" .args)
  read -ra args <"$args_file"
  trace=$out/$name.trace
  if ! "$bin" "${args[@]}" --prefs "$out/$name.db" --trace "$trace" --quiet; then
    echo "golden $name: onslaught ${args[*]} failed" >&2
    failed=1
    continue
  fi
  actual=$(sha256sum "$trace" | cut -d' ' -f1)
  expected_file=tests/golden/$name.sha256
  if [ $refresh -eq 1 ]; then
    echo "$actual  $name.trace" >"$expected_file"
    echo "golden $name: $actual"
  elif [ ! -f "$expected_file" ]; then
    echo "golden $name: no $expected_file (run scripts/golden.sh --refresh)" >&2
    failed=1
  elif [ "$actual" != "$(cut -d' ' -f1 "$expected_file")" ]; then
    echo "golden $name: trace changed ($(wc -l <"$trace") records, now $actual); new trace kept" \
      "in $trace; if the change is meant, run scripts/golden.sh --refresh" >&2
    failed=1
  else
    echo "golden $name: ok"
  fi
done
if [ $failed -eq 0 ]; then rm -rf "$out"; fi
exit $failed
