#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, or with
# --play only those that building and running the game need. Runs apt-get (and
# its update) only when something is missing. Debian 12, 13 and testing name them alike.
# usage: setup.sh [--play]
set -euo pipefail

# The game: its build, Qt's translations of its boxes, its fonts, and Qt's
# Wayland plugin for a Wayland desktop.
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libpulse-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-liberation2 qt6-wayland
)
case "${1:-}" in
    --play) ;;
    "")
        # placecount, the packages, and every test with the real parts it meets.
        packages+=(
            clang clang-format qt6-charts-dev libboost-dev libgtest-dev libgmock-dev fonts-crosextra-carlito
            xvfb xauth xdotool xclip x11-utils x11-xkb-utils imagemagick strace openbox procps
            dpkg-dev file desktop-file-utils appstream dbus-daemon dbus-bin at-spi2-core python3-pyatspi
            pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse python3 python3-numpy
            lintian man-db groff-base locales
            weston picom orca speech-dispatcher-espeak-ng
            mutter kwin-wayland kwin-style-breeze xwayland util-linux
            plasma-integration breeze-icon-theme
            xdg-desktop-portal xdg-desktop-portal-gnome xdg-desktop-portal-kde
            gstreamer1.0-pipewire gstreamer1.0-plugins-base gstreamer1.0-tools
        )
        ;;
    *) echo "usage: $0 [--play]" >&2; exit 2 ;;
esac

# A name may be another package's by now (Debian testing's qt6-base-dev
# provides libqt6opengl6-dev): it is there when an installed package provides it.
declare -A provided=()
while IFS='|' read -r state names; do
    [[ ${state:1:1} == i ]] || continue  # installed, whether held or not
    IFS=, read -ra names <<<"$names"
    for name in "${names[@]}"; do
        name=${name# }
        provided[${name%% *}]=1
    done
done < <(dpkg-query -W -f='${db:Status-Abbrev}|${Package},${Provides}\n')
missing=()
for p in "${packages[@]}"; do
    [[ -n ${provided[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
