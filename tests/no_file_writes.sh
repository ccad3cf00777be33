#!/usr/bin/env bash
# Runs both programs under strace in a real X server (Xvfb), drives them with real
# clicks, and fails if either creates, writes, renames or removes any file outside
# the runtime and cache folders of the toolkit and the sound system, or if the game
# reads any file of its own folder other than its sound cues and Help.htm.
# usage: no_file_writes.sh <huntfield executable> <placecount executable>
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

game=$(realpath "$1")
counter=$(realpath "$2")
gamedir=$(dirname "$game")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Everything the programs may keep for themselves lives here.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# strace and LeakSanitizer both want to trace the process; the leak check runs elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

calls=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,truncate,link,linkat,symlink,symlinkat

click() { # window-relative x y [ctrl]
    if [[ "${4:-}" == ctrl ]]; then xdotool keydown ctrl; fi
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    if [[ "${4:-}" == ctrl ]]; then xdotool keyup ctrl; fi
    sleep 0.3
}
window_of() { # name
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
}

# --- the game: start, open and mark cells, stop (box), help, exit
(cd "$gamedir" && exec strace -f -qq -o "$work/game.trace" -e trace=$calls "$game") &
window_of "Златоход 2007"
click 23 23                    # start
click $((4 + 202 + 24)) $((48 + 202 + 24))
click $((4 + 251 + 24)) $((48 + 251 + 24)) ctrl
click $((4 + 300 + 24)) $((48 + 300 + 24))
click 754 21; xdotool key Return; sleep 0.3   # stop, and its box
click 579 22; sleep 0.5        # help
window_of "Златоход 2007"
click 797 22                   # exit
wait %1 || true

# --- the counter: two treasures on 2 x 2, one placement at a time, erase, close
strace -f -qq -o "$work/counter.trace" -e trace=$calls "$counter" &
pid=$!
window_of "Variants"
click 440 224                  # ">": two treasures
click 107 231                  # "Разместить клады": six boxes and the final one
for _ in 1 2 3 4 5 6 7; do xdotool key Return; sleep 0.2; done
click 564 255                  # "Стереть"
click 360 74                   # "Число вариантов"
pkill -TERM -P "$pid" || true  # the counter itself, strace's child
wait "$pid" || true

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
