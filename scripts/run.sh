#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAALPIT_TESTS=OFF -DTAALPIT_BENCH=OFF
cmake --build build/release --parallel "$(nproc)" --target taalpit
exec build/release/taalpit
