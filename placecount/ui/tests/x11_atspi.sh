#!/usr/bin/env bash
# Runs the built placecount on the X display of xvfb-run with a D-Bus session
# and accessibility bus of its own, turned on as a screen reader turns it on,
# and works it through AT-SPI alone with x11_atspi.py.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${IN_OWN_SESSION:-}" ]]; then
    # A private session bus; the accessibility bus starts on it when asked for.
    IN_OWN_SESSION=1 exec timeout --kill-after=5 110 dbus-run-session -- "$0" "$@"
fi

source "$here/../../../tests/process_support.sh"
own_session_services
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "not installed: python3-pyatspi; scripts/setup.sh installs it"

# What a screen reader does when it starts: it tells the accessibility bus,
# and the programs on the desktop start to answer on it.
timeout 20 /usr/bin/python3 "$here/x11_atspi.py" --screen-reader-on

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
started+=("$pid")

# The system Python, where the Debian package puts pyatspi.
PROGRAM_PID=$pid timeout 90 /usr/bin/python3 "$here/x11_atspi.py"
