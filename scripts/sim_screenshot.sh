#!/usr/bin/env bash
# Makes docs/sim_report.png, the report screenshot in docs/sim.md: a small run of the shipped
# population under two variants (interstitials from session 2 and from session 3), its
# report.html opened in headless Chromium.
#   scripts/sim_screenshot.sh [--bin build/release/app/onslaught]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/app/onslaught
if [ "${1:-}" = "--bin" ]; then bin=$2; fi
if [ ! -x "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 6 --target onslaught
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bin" sim --players 120 --days 8 --seed 1 --quiet --out "$out/run" \
  --variant from2=docs/sim/inter_from_2.json --variant from3=docs/sim/inter_from_3.json
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
  --user-data-dir="$out/chromium" --virtual-time-budget=20000 --window-size=1400,3250 \
  --screenshot="$PWD/docs/sim_report.png" "file://$out/run/report.html" 2>/dev/null
echo "wrote docs/sim_report.png"
