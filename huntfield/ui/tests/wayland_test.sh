#!/usr/bin/env bash
# The game as a native Wayland client: a headless weston (the pixman renderer,
# so that weston-screenshooter takes real screenshots) with a runtime folder,
# a D-Bus session and an accessibility bus of its own; the game on Qt's Wayland
# plugin with its protocol log. atspi_play.py plays a game to its win box
# through AT-SPI alone; wayland_look.sh looks at the screen before and while the
# chooser it opened by a press is up. Then: the game made no top-level window
# but its own and the win box, each with the application id that names its
# menu entry (by which a desktop finds the game's icon), and printed no warning.
# usage: wayland_test.sh <game program> <menu entry's name>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${IN_OWN_SESSION:-}" ]]; then
    IN_OWN_SESSION=1 exec timeout --kill-after=5 150 dbus-run-session -- "$0" "$@"
fi
source "$here/../../../tests/process_support.sh"
program=$(realpath "$1")
app_id=$2
python=/usr/bin/python3  # the system Python, where Debian puts pyatspi and numpy
need weston weston-screenshooter convert dbus-update-activation-environment
"$python" -c 'import pyatspi, numpy' 2>/dev/null ||
    skip "not installed: python3-pyatspi or python3-numpy; scripts/setup.sh installs them"
# Qt's Wayland plugin: libqwayland-generic.so up to Qt 6.8, one libqwayland.so
# by Qt 6.11.
plugin=
for each in /usr/lib/*/qt6/plugins/platforms/libqwayland{-generic,}.so; do
    [[ -e $each ]] && plugin=$each && break
done
[[ -n $plugin ]] || skip "not installed: qt6-wayland (Qt's Wayland plugin); scripts/setup.sh installs it"

explain_failure() {
    local log
    for log in "$work"/weston.log "$work"/game-errors.log; do
        [[ -s $log ]] && sed "s/^/$(basename "$log" .log): /" "$log" | tail -n 30
    done
    return 0
}

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
# The accessibility bus, started by the session bus when first asked for, keeps
# its socket in the runtime folder it is given: this test's own, not the user's.
dbus-update-activation-environment XDG_RUNTIME_DIR
unset DISPLAY  # Wayland or nothing: no X server to fall back on
export WAYLAND_DISPLAY=wayland-test
weston --backend=headless-backend.so --use-pixman --debug --socket="$WAYLAND_DISPLAY" \
    --width=1280 --height=1024 --log="$work/weston.log" >/dev/null 2>&1 &
started+=($!)
await --while-running 20 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

# weston fades its desktop in as it starts: the game starts once two screenshots
# a moment apart are the same.
settled() {
    local shots=$work/settle
    rm -rf "$shots" && mkdir -p "$shots"
    (cd "$shots" && weston-screenshooter && sleep 0.3 && weston-screenshooter) >/dev/null 2>&1 || return 1
    local pictures=("$shots"/*.png)
    ((${#pictures[@]} == 2)) && cmp -s <(convert "${pictures[0]}" rgb:-) <(convert "${pictures[1]}" rgb:-)
}
await --while-running 20 "weston's desktop to settle" settled

cd "$(dirname "$program")"
export QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
WAYLAND_DEBUG=client ./"$(basename "$program")" >"$work/game-out.log" 2>"$work/game.log" &
game=$!
started+=($game)
# The protocol log names an object "interface@id" up to libwayland 1.22 and
# "interface#id" from 1.23 on.
await --while-running 20 "the game's window" grep -q 'xdg_toplevel[@#][0-9]*\.set_title' "$work/game.log"
toplevels() { grep -c 'get_toplevel(' "$work/game.log" || true; }
PROGRAM_PID=$game timeout 90 "$python" "$here/atspi_play.py" "$here/wayland_look.sh" "$work/game.log" "$work" ||
    fail "the game was not played through to its win box (status $?)"

# Its windows: the main window, the win box and the help window, by their titles.
titles=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_title("\(.*\)")$/\1/p' "$work/game.log" | LC_ALL=C sort -u)
echo "top-level windows: $(toplevels), titled: $(paste -sd '|' <<<"$titles")"
[[ $(toplevels) == 3 && $titles == $'  Златоход 2007.0\nЗЛАТОХОД 2007\nЗлатоход - справка' ]] ||
    fail "the game made other top-level windows than its own, the win box and the help window"
ids=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\(.*\)")$/\1/p' "$work/game.log" | LC_ALL=C sort -u)
echo "application ids: $(paste -sd '|' <<<"$ids")"
[[ $ids == "$app_id" ]] || fail "the game's windows did not all name $app_id.desktop as their application"
# Whatever Qt said beside the protocol log is a fault.
if [[ -n $(program_messages "$work/game.log") ]]; then
    program_messages "$work/game.log" | head -n 20 | sed 's/^/game: /'
    fail "the game printed warnings on Wayland"
fi
echo "ok"
