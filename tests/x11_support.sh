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
own_session_services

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

# picture_of <window id>: a fingerprint of what the window shows.
picture_of() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum; }

# answer_box <title regex>: waits for a message box with that title, answers it
# with Return and waits until it has gone or shows another text: placecount's
# run one placement at a time keeps one box up, which a button answers in
# place with the run's next text. The box's picture holds still first (a box
# just up may still be drawing), and Return goes again where the box took none.
answer_box() {
    local box before now
    box=$(window_of 20 "$1")
    now=$(picture_of "$box")
    for _ in {1..20}; do
        before=$now
        sleep 0.1
        now=$(picture_of "$box")
        [[ $now == "$before" ]] && break
    done
    answered() { ! xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$2" ||
        [[ $(picture_of "$2") != "$3" ]]; }
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        xdotool windowfocus "$box" 2>/dev/null || true
        sleep 0.1
        xdotool key Return
        await_quietly 1 answered "$1" "$box" "$now" && return 0
    done
    fail "timed out waiting for the box '$1' to go or change after Return"
}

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
