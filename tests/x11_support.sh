# Shared by the scripts that drive the programs in a real X server. Source it,
# without arguments, right after `set -euo pipefail` (and after starting Xvfb):
#   source .../x11_support.sh
# It runs the script inside a D-Bus session bus of its own, which ends with it,
# so that no program starts a bus on demand that would outlive it, brings in
# the process helpers of process_support.sh, and finds and measures windows.

if [[ -z "${X11_TEST_OWN_BUS:-}" ]]; then
    export X11_TEST_OWN_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/process_support.sh"

# window_of <seconds> <title regex>: the id of the first visible window with that
# title, within the bound.
# xdotool ends at once, finding nothing, on the X error it gets when a window
# goes while it reads the window tree (another program closing): it searches
# again until the bound has run out.
window_of() {
    local id left deadline=$((SECONDS + $1))
    while :; do
        left=$((deadline - SECONDS))
        ((left > 0)) || fail "timed out after $1 s waiting for a window named '$2'"
        id=$(timeout -k 2 "$left" xdotool search --sync --onlyvisible --name "$2" 2>/dev/null |
            head -n 1) || true
        [[ -z "$id" ]] || break
        sleep 0.1
    done
    echo "$id"
}

# own_pid <window id>: the process that owns the window (not its tracer).
own_pid() {
    local pid
    pid=$(xdotool getwindowpid "$1" 2>/dev/null) || true
    [[ -n "$pid" ]] || fail "no process id on window $1"
    echo "$pid"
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

# start_game <program> [<log>]: starts the built game from its own folder on the
# X server, as a player would, its output to <log> when given, and sets wid to
# its main window and game to its process.
start_game() {
    cd "$(dirname "$1")"
    if [[ -n ${2:-} ]]; then
        QT_QPA_PLATFORM=xcb ./"$(basename "$1")" >"$2" 2>&1 &
    else
        QT_QPA_PLATFORM=xcb ./"$(basename "$1")" &
    fi
    game=$!
    started+=("$game")
    wid=$(window_of 20 '^  Златоход 2007\.0$')
}
