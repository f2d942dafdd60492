#!/usr/bin/env bash
# Builds the release `onslaught` command and runs it with the given arguments. With no arguments,
# or with options only (the first argument starts with "-"), it runs `play` with them:
#   scripts/play.sh                  onslaught play
#   scripts/play.sh --seed 7         onslaught play --seed 7
#   scripts/play.sh play --quiet     onslaught play --quiet, and the build prints nothing either
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ] || [[ "$1" == -* && "$1" != "-h" && "$1" != "--help" ]]; then set -- play "$@"; fi
quiet=0
for a in "$@"; do
  if [ "$a" = "--quiet" ]; then quiet=1; fi
done
jobs="$(nproc)"
if [ "$jobs" -gt 6 ]; then jobs=6; fi
if [ "$quiet" -eq 1 ]; then
  # Quiet build: its output is shown only when it fails.
  if ! log="$( { cmake --preset release && cmake --build --preset release -j "$jobs" --target onslaught; } 2>&1)"; then
    printf '%s\n' "$log" >&2
    exit 1
  fi
else
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target onslaught
fi
exec build/release/app/onslaught "$@"
