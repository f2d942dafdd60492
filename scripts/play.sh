#!/usr/bin/env bash
# Builds the release `onslaught` command and runs it with the given arguments (default: play).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target onslaught
if [ $# -eq 0 ]; then set -- play; fi
exec build/release/app/onslaught "$@"
