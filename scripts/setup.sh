#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Runs apt-get (and its update) only when something is missing.
set -euo pipefail

packages=(
    build-essential clang clang-format cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev libpulse-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgtest-dev libgmock-dev libboost-dev
    fonts-liberation2 fonts-wine
    xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick strace openbox procps
    dpkg-dev file desktop-file-utils appstream dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse python3 python3-numpy
    lintian man-db groff-base
    weston qt6-wayland picom orca speech-dispatcher-espeak-ng
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
