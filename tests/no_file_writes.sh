#!/usr/bin/env bash
# Runs both programs under strace in a real X server (Xvfb), drives them with real
# clicks, and fails if either creates, writes, renames or removes any file outside
# the runtime and cache folders of the toolkit and the sound system, or if the game
# reads any file of its own folder other than its sound cues and Help.htm.
# Every wait is bounded: when a bound runs out, what was started is killed and
# the test fails at once, saying what it waited for.
# usage: no_file_writes.sh <huntfield executable> <placecount executable>
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

source "$(dirname "$(realpath "$0")")/x11_support.sh"
need strace xdotool xwininfo xprop timeout

game=$(realpath "$1")
counter=$(realpath "$2")
gamedir=$(dirname "$game")

# Everything the programs may keep for themselves lives here.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# strace and LeakSanitizer both want to trace the process; the leak check runs elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export QT_QPA_PLATFORM=xcb

calls=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,truncate,link,linkat,symlink,symlinkat

click() { # client x y [ctrl], in the window whose client area starts at CX, CY
    if [[ "${3:-}" == ctrl ]]; then xdotool keydown ctrl; fi
    xdotool mousemove $((CX + $1)) $((CY + $2)) click 1
    if [[ "${3:-}" == ctrl ]]; then xdotool keyup ctrl; fi
    sleep 0.3
}
# --- the game: start, open and mark cells, stop (box), help, exit
(cd "$gamedir" && exec strace -f -qq -o "$work/game.trace" -e trace=$calls "$game") &
tracer=$!
started+=("$tracer")
wid=$(window_of 30 '^  Златоход 2007\.0$')
game_pid=$(own_pid "$wid")
frame_of "$wid"
click 23 23                    # start
click $((4 + 202 + 24)) $((48 + 202 + 24))
click $((4 + 251 + 24)) $((48 + 251 + 24)) ctrl
click $((4 + 300 + 24)) $((48 + 300 + 24))
click 754 21                   # stop, and its box
answer_box '^ЗЛАТОХОД 2007$'
click 579 22                   # help
window_of 20 'справка' >/dev/null
# The exit button, again until the game has ended: a click can be lost while
# the help window comes up.
frame_of "$wid"
for _ in 1 2 3 4 5; do
    click 797 22
    await_quietly 5 ended "$game_pid" && break
done
alive "$game_pid" && fail "timed out waiting for the game to exit after five clicks on its exit button"
await 20 "strace to end after the game" ended "$tracer"

# --- the counter: two treasures on 2 x 2, one placement at a time, erase, close
strace -f -qq -o "$work/counter.trace" -e trace=$calls "$counter" &
tracer=$!
started+=("$tracer")
wid=$(window_of 30 '^ Variants$')
counter_pid=$(own_pid "$wid")
frame_of "$wid"
click 440 224                  # ">": two treasures
click 107 231                  # "Разместить клады": six boxes and the final one
for _ in 1 2 3 4 5 6 7; do answer_box '^Variants$'; done
click 564 255                  # "Стереть"
click 360 74                   # "Число вариантов"
kill -TERM "$counter_pid"
await 20 "the counter to end after TERM" ended "$counter_pid"
await 20 "strace to end after the counter" ended "$tracer"

# A call that another thread interrupts is traced in two lines, its arguments
# "<unfinished ...>" and then its result "<... call resumed>": each is joined
# into one line, so that every call's path and result stand together.
for trace in "$work/game.trace" "$work/counter.trace"; do
    [[ -s "$trace" ]] || continue
    awk '/ <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); pending[$1] = $0; next }
         /^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/ {
             rest = $0; sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/, "", rest)
             print pending[$1] rest; delete pending[$1]; next }
         { print }' "$trace" >"$trace.joined"
    mv "$trace.joined" "$trace"
done

status=0
for trace in "$work/game.trace" "$work/counter.trace"; do
    [[ -s "$trace" ]] || { echo "no trace: $trace"; status=1; continue; }
    # Calls that change the file system, or open for writing, and succeeded.
    written=$(grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|link|linkat|symlink|symlinkat)\(' "$trace" |
        grep -v -E '= -1 ' |
        grep -o -E '"[^"]*"' | tr -d '"' | sort -u |
        grep -v -E "^($HOME/\.cache|$HOME/\.config/pulse|$XDG_RUNTIME_DIR|/dev/|/proc/|/tmp/runtime-|/run/user/)" || true)
    if [[ -n "$written" ]]; then
        echo "$(basename "$trace" .trace) wrote outside the toolkit's folders:"
        echo "$written"
        status=1
    fi
done

# The game's own folder: only its cues and its help page are read.
read_own=$(grep -E '(open|openat)\(' "$work/game.trace" | grep -v -E '= -1 ' |
    grep -o -E "\"$gamedir/[^\"]*\"" | tr -d '"' | sort -u |
    grep -v -E "^$gamedir/(wav/[A-Za-z0-9]+\.wav|Help\.htm|wav/?)$" || true)
if [[ -n "$read_own" ]]; then
    echo "the game read files of its own folder other than its cues and help:"
    echo "$read_own"
    status=1
fi
[[ -n "${KEEP_TRACES:-}" ]] && cp "$work"/*.trace "$KEEP_TRACES"/
echo "game: $(wc -l < "$work/game.trace") file calls traced; counter: $(wc -l < "$work/counter.trace")"
exit $status
