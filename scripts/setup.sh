#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing (clang-19 and its
# runtime libraries build the fuzz targets, scripts/fuzz.sh).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev libfmt-dev
          libcli11-dev libglm-dev ccache libgtest-dev libgmock-dev libbenchmark-dev clang-format
          python3 jq clang-19 libclang-rt-19-dev
          # `onslaught window`: window, input and audio, OpenGL loading, text, inspector, PNG
          libsdl2-dev libsdl2-ttf-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
          # its tests: a virtual X display and Mesa's software rasteriser
          xvfb xauth libgl1-mesa-dri
          # `onslaught sim`: ranks across machines, the report's chart libraries, its test
          libopenmpi-dev openmpi-bin chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# Node and npm bundle the report's chart libraries at build time. A machine whose Node came with
# its own npm (not Debian's packages) keeps it: Debian's npm would conflict with it.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
