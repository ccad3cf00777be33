#!/usr/bin/env bash
# Runs the built game on the X display of xvfb-run with its own D-Bus session
# and accessibility bus, and plays it through AT-SPI with x11_atspi.py.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${IN_OWN_SESSION:-}" ]]; then
    # A private session bus; the accessibility bus starts on it when asked for.
    IN_OWN_SESSION=1 exec timeout --kill-after=5 90 dbus-run-session -- "$0" "$@"
fi

source "$here/../../../tests/process_support.sh"
own_session_services
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "not installed: python3-pyatspi; scripts/setup.sh installs it"

cd "$(dirname "$program")"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
./"$(basename "$program")" &
pid=$!
started+=("$pid")

# The system Python, where the Debian package puts pyatspi.
PROGRAM_PID=$pid timeout 60 /usr/bin/python3 "$here/atspi_play.py"
