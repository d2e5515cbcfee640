#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest; as root it then
# builds the Debian package from that build and checks it installed; last it builds the program and
# its tests again with the address and undefined-behaviour sanitizers and runs the suite once more
# under them, all but the long whole-program runs labelled `lang` (leaks inside system libraries are
# suppressed by tests/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's start, with the seconds since this script began, so a slow stage shows in the log.
stap() { echo "== ${SECONDS} s: $*"; }
stap "packages"
bash scripts/deps.sh
stap "build (build/ci)"
export CCACHE_BASEDIR="$PWD"
# Line tables only (-g1): backtraces keep their lines, and compiling and linking take less time.
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAALPIT_PCH=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build/ci --parallel "$(nproc)"
stap "tests (build/ci)"
(cd build/ci && ctest --output-on-failure --timeout 600 -j "$(nproc)")

# The Debian package from the same build: lintian, installed, used and removed again (as root).
if [ "$(id -u)" -eq 0 ]; then
    stap "Debian package"
    bash scripts/pakket.sh build/ci
    bash tests/e2e/pakket.sh build/pakket/taalpit_*.deb
fi

stap "build (build/asan)"
cmake --preset asan -DTAALPIT_BENCH=OFF -DTAALPIT_ART=OFF -DTAALPIT_PCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build/asan --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
stap "tests under the sanitizers (build/asan)"
(cd build/asan && ctest --output-on-failure --timeout 600 -j "$(nproc)" -LE lang)
stap "done"
