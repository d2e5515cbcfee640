#!/usr/bin/env bash
# Builds the Debian package taalpit_<version>_amd64.deb into build/pakket/.
# Usage: pakket.sh [build folder]   (default: a release build of its own in build/pakket-bouw)
set -euo pipefail
cd "$(dirname "$0")/.."
bouw="${1:-build/pakket-bouw}"
uit="$PWD/build/pakket"
export CCACHE_BASEDIR="$PWD"
if [ $# -eq 0 ]; then
    cmake -S . -B "$bouw" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAALPIT_TESTS=OFF -DTAALPIT_BENCH=OFF -DTAALPIT_ART=OFF
fi
cmake --build "$bouw" --parallel "$(nproc)"
rm -rf "$uit" && mkdir -p "$uit"
(cd "$bouw" && cpack -G DEB -B "$uit" >"$uit/cpack.log") || { cat "$uit/cpack.log"; exit 1; }
rm -rf "$uit/_CPack_Packages"
ls "$uit"/taalpit_*.deb
