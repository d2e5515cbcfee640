#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Taalpit.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build ccache pkg-config \
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n libqt6svg6 \
    qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql libgl-dev libxcb1-dev libfluidsynth-dev timgm6mb-soundfont fonts-liberation2 \
    libbenchmark-dev clang libclang-rt-14-dev \
    xvfb xauth xdotool x11-utils wmctrl openbox imagemagick pulseaudio pulseaudio-utils \
    desktop-file-utils appstream postgresql poppler-utils \
    dpkg-dev lintian man-db file >/dev/null
