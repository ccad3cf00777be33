# Shared by the scripts that drive the programs in a real X server. Source it,
# without arguments, right after `set -euo pipefail` (and after starting Xvfb):
#   source .../x11_support.sh
# It runs the script inside a D-Bus session bus of its own, which ends with it,
# so that no program starts a bus on demand that would outlive it; it gives
# bounded waits that fail at once saying what was awaited, and stops everything
# the script started, on every way out.

if [[ -z "${X11_TEST_OWN_BUS:-}" ]]; then
    export X11_TEST_OWN_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

started=()  # processes to stop on the way out, in the order they were started
work=$(mktemp -d "${TMPDIR:-/tmp}/x11-test.XXXXXX")

# alive <pid>: the process runs (one that ended but is not reaped yet does not).
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

# stop <pid>: stops the process's own children (a tracer's tracee), then the
# process: asks them to end, kills them after 3 s, and reaps what it can.
stop() {
    local pid=$1 kids
    kids=$(pgrep -P "$pid" 2>/dev/null || true)
    for p in $kids $pid; do
        if alive "$p"; then kill "$p" 2>/dev/null || true; fi
    done
    for _ in $(seq 30); do
        alive "$pid" || break
        sleep 0.1
    done
    for p in $kids $pid; do
        if alive "$p"; then kill -KILL "$p" 2>/dev/null || true; fi
    done
    wait "$pid" 2>/dev/null || true
}

x11_cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop "${started[i]}"; done
    rm -rf "$work"
}
trap x11_cleanup EXIT
trap 'exit 143' TERM INT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# await <seconds> <what> <command...>: retries the command every 0.1 s until it
# succeeds; fails once the bound has run out.
await() {
    local bound=$1 what=$2 deadline=$((SECONDS + $1))
    shift 2
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out after ${bound} s waiting for $what"
        sleep 0.1
    done
}

# await_quietly <seconds> <command...>: like await, but only says whether.
await_quietly() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# ended <pid>: the process is gone (or a zombie).
ended() { ! alive "$1"; }

# window_of <seconds> <title regex>: the id of the first visible window with that
# title, within the bound.
window_of() {
    local id
    id=$(timeout -k 2 "$1" xdotool search --sync --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] || fail "timed out after $1 s waiting for a window named '$2'"
    echo "$id"
}

# shown <title regex>: a window with that title is visible.
shown() { [[ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]]; }

# frame_of <window id>: sets FX FY FW FH, the window's frame on the screen (the
# client area without a window manager), and CX CY, its client area's top-left.
frame_of() {
    local info extents left=0 right=0 top=0 bottom=0
    info=$(xwininfo -id "$1")
    CX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    CY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    FW=$(sed -n 's/.*Width: *//p' <<<"$info")
    FH=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
    if [[ -n "$extents" ]]; then
        IFS=', ' read -r left right top bottom <<<"$extents"
    fi
    FX=$((CX - left)) FY=$((CY - top)) FW=$((FW + left + right)) FH=$((FH + top + bottom))
}
