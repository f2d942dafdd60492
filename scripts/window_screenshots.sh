#!/usr/bin/env bash
# Makes the screenshots of docs/window.md with `onslaught window` under Xvfb (Mesa's software
# rasteriser): the main menu, a level in play with the HUD, a rewarded ad's overlay, the
# inspector. Usage: scripts/window_screenshots.sh [OUTPUT_FOLDER]   (default: docs/window)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window}
mkdir -p "$out"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target onslaught
bin=build/release/app/onslaught
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() {
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x900x24" \
    "$bin" window --quiet --prefs "$tmp/prefs.db" "$@"
  rm -f "$tmp/prefs.db"
}
# The main menu, half a second after it opens.
run --scene MainMenu --no-autopilot --until time:1 --screenshot "30=$out/main_menu.png"
# The autopilot playing level 1 from the splash screen, under the follow camera.
run --speed 8 --until time:45 --screenshot "2400=$out/level.png"
# Nobody playing but you: the consent form waits for your answer.
run --speed 4 --no-autopilot --until time:8 --screenshot "400=$out/consent.png"
# Through the menus by script (with consent given beforehand), the HUD's offer of more time
# taken: the rewarded ad's overlay.
echo '{"consent": {"formRequired": false}}' >"$tmp/world.json"
run --speed 8 --no-autopilot --world "$tmp/world.json" --script scripts/window/rewarded_offer.txt \
  --until time:44 --screenshot "2580=$out/ad_overlay.png"
# The inspector beside the level.
run --speed 8 --inspector --size 1600x720 --until time:45 --screenshot "2400=$out/inspector.png"
ls -l "$out"
