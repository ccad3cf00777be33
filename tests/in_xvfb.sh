#!/usr/bin/env bash
# Runs a real-X test script with its arguments in an X server of its own
# (Xvfb, through xvfb-run), whose status is the script's. Without the programs
# every real-X test uses, the test is skipped, saying which are missing.
# usage: in_xvfb.sh <script> <args>...
set -euo pipefail
source "$(dirname "$(realpath "$0")")/skip_support.sh"
need xvfb-run xdotool import dbus-run-session
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
