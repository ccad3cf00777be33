#!/usr/bin/env bash
# Both programs as a blind player meets them: Debian's screen reader, orca, at
# its own defaults (only its settings folder is the test's), speaking through
# speech-dispatcher and espeak-ng into a PulseAudio server at its defaults, on
# the AT-SPI bus of the test's own D-Bus session, in a real X server under a
# window manager; real keys from xdotool, and what orca speaks read from its
# debug log.
# usage: screen_reader.sh <huntfield executable> <placecount executable>
set -euo pipefail

# orca --replace kills every process named orca of the same user, and orca
# will not start beside one without it. So the test runs in a PID namespace of
# its own, where orca sees only the test's processes: a screen reader of the
# desktop's, here a stand-in process named orca, must outlive the test.
if [[ -z "${SCREEN_READER_OWN_PIDS:-}" ]]; then
    source "$(dirname "$(realpath "$0")")/process_support.sh"
    need orca unshare
    cp "$(command -v sleep)" "$work/orca"
    "$work/orca" 600 &
    started+=($!)
    others=$!
    namespace=(unshare --pid --fork --mount-proc)
    ((EUID == 0)) || namespace+=(--user --map-root-user)
    status=0
    SCREEN_READER_OWN_PIDS=1 "${namespace[@]}" "$0" "$@" || status=$?
    alive "$others" || fail "the test's orca killed a process named orca outside the test"
    exit "$status"
fi

here=$(dirname "$(realpath "$0")")
source "$here/x11_support.sh"
need orca pulseaudio pactl script
game=$(realpath "$1") counter=$(realpath "$2")

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export QT_QPA_PLATFORM=xcb
speech=$work/orca.out

explain_failure() {
    echo "orca spoke:"
    spoken | sed 's/^/  /' | tail -n 40
}

# What orca has spoken so far, one utterance a line.
# Orca 43 writes the voice right after the closing quote, orca 48 after a space.
spoken() { tr -d '\r' <"$speech" 2>/dev/null | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \{0,1\}{.*/\1/p" || true; }
# times <text>: how often orca has spoken exactly text.
times() { spoken | grep -cxF -- "$1" || true; }
# utter <text>: what orca says of a text that orca 43 and 48 end with a full
# stop: orca 51 ends no name, description or message with one of its own,
# only the percent it says of a slider's value.
utter() {
    if ((orca_major < 51)) || [[ $1 == *" percent." ]]; then echo "$1"; else echo "${1%.}"; fi
}
# heard <seconds> <text>: waits until orca has spoken exactly text, as uttered.
heard() {
    some() { (($(times "$1") > 0)); }
    await --while-running "$1" "orca to say '$(utter "$2")'" some "$(utter "$2")"
}
# press <key>: presses the key as the player does. A function key goes by its
# own key code: Debian testing's keymaps give F1 to F12 a level that makes
# xdotool hold Alt for them, so the game would get Alt+F2.
press() {
    if [[ $1 =~ ^F[0-9]+$ ]]; then "$here/press_key.py" "$1"; else xdotool key "$1"; fi
}
# How long a key's speech is waited for.
bound=10
# key_says_as <key> <text>: presses the key and waits until orca speaks exactly
# text once more than before it.
key_says_as() {
    local before
    before=$(times "$2")
    more() { (($(times "$2") > $1)); }
    press "$1"
    await --while-running "$bound" "orca to say '$2' after $1" more "$before" "$2"
}
# key_says <key> <text>: as key_says_as, the text as uttered.
key_says() { key_says_as "$1" "$(utter "$2")"; }

# count: how many utterances orca has spoken so far.
count() { spoken | wc -l; }
# since <count>: what orca has spoken after the first count utterances.
since() { spoken | tail -n +$(($1 + 1)); }
# heard_since <count> <text>: waits until orca has spoken exactly text, as
# uttered, after the first count utterances.
heard_since() {
    said() { grep -qxF -- "$2" <<<"$(since "$1")"; }
    await --while-running 10 "orca to say '$(utter "$2")'" said "$1" "$(utter "$2")"
}
# back_in_game <count>: waits until orca, after the first count utterances, is
# back in the game's window once its box closed: it says the window's title, or,
# where a busy machine let it pass over the window's activation, the board that
# has the focus, or the framed cell there.
back_in_game() {
    back() {
        grep -qxF -e "$(utter "$title")" -e "$(utter "Игровое поле 4 x 4.")" \
            -e "$(utter "Столбец $col, строка $row, ${state[$col,$row]}.")" <<<"$(since "$1")"
    }
    await --while-running 10 "orca to say the game's window or its board" back "$1"
}
# unbroken <first> <last>: orca spoke exactly first, then exactly last, as
# uttered, and cut off nothing in between (it stops its speech at each
# interruption, which orca 51 logs as its presentation manager's).
unbroken() {
    awk -v first="SPEECH OUTPUT: '$(utter "$1")'" -v last="SPEECH OUTPUT: '$(utter "$2")'" '
        # The utterance whole: its closing quote, then the voice.
        function said(text,    at) {
            at = index($0, text)
            return at && substr($0, at + length(text)) ~ /^ ?\{/
        }
        found { next }
        said(first) { seen = 1; cut = 0; next }
        seen && /(DEFAULT|PRESENTATION MANAGER): Interrupting presentation/ { cut = 1 }
        seen && said(last) { found = 1 }
        END { exit !(found && !cut) }' "$speech"
}
# key_says_one <key> <regex>: presses the key, waits until orca speaks an
# utterance that the extended regex matches whole, and prints it.
key_says_one() {
    local before
    before=$(count)
    said() { grep -qxE -- "$2" <<<"$(since "$1")"; }
    press "$1"
    await --while-running "$bound" "orca to say /$2/ after $1" said "$before" "$2"
    grep -xE -m 1 -- "$2" <<<"$(since "$before")"
}

# start <program> <title regex> <what orca says of its window>: starts the
# program from its folder, waits for its window and for orca to announce it,
# and gives it the keyboard.
start() {
    local wid
    (cd "$(dirname "$1")" && exec ./"$(basename "$1")") >"$work/$(basename "$1").log" 2>&1 &
    started+=($!)
    wid=$(window_of 20 "$2")
    heard 20 "$3"
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
}

# A desktop's sound server: speech-dispatcher opens its sound on it.
export PULSE_CLIENTCONFIG=$work/client.conf
echo "autospawn = no" >"$work/client.conf"
pulseaudio --daemonize=no --log-target=stderr >"$work/pulseaudio.log" 2>&1 &
started+=($!)
await --while-running 20 "the sound server" pactl info

# Orca buffers its debug log in blocks, except on a terminal: it writes to one
# that script(1) gives it, and script keeps the file up to date.
script --quiet --flush --command "orca --replace -u '$work/orca-settings' --debug-file=/dev/tty" \
    "$speech" >/dev/null 2>&1 </dev/null &
started+=($!)
await --while-running 30 "orca to start" grep -q "SPEECH OUTPUT: 'Screen reader on." "$speech"
# Orca 48's --replace arms a timer at its start that writes a note into the
# debug log 2 s later; written while orca writes another line, it breaks the
# event that line was about (a reentrant write), and that event is never
# spoken. So the programs start once the note is there, or after 3 s (orca 43
# writes none, and the note may have broken a line of orca's own start).
for _ in {1..30}; do
    grep -q "INFO: Timeout cleaning up" "$speech" && break
    sleep 0.1
done

# Orca 48 says the new name of the cell it has as the focus, which orca 43
# does not; the game says only the rest of a key's result then.
orca_major=$(orca --version 2>/dev/null | grep -oE '[0-9]+' | head -n 1)
renames=$((orca_major >= 48))
title="  Златоход 2007.0."
# The full stop that orca ends a name with, if any.
fullstop=$(utter .)
# Orca 48 calls a push button a button.
button="push button"
((orca_major < 48)) || button="button"
# changed <state>: what orca says when the framed cell, at col and row, comes
# to this state by a key.
changed() {
    if ((renames)); then echo "Столбец $col, строка $row, $1."; else echo "$1."; fi
}

# The game: F2 starts a game with the focus frame on the first cell; each arrow
# moves the frame, and orca reads the framed cell (in its row, as orca reads a
# table's rows) by its name and state.
start "$game" '^  Златоход 2007\.0$' "$title"
key_says F2 "Столбец 1, строка 1, закрыта."
key_says Right "Столбец 2, строка 1, закрыта."
key_says Down "Столбец 2, строка 2, закрыта."
echo "the game: orca read each framed cell"

# What each key did is said at once, where the frame is: Ctrl+Space marks the
# framed cell; then Space opens the cells one by one, row by row, until the
# one treasure of the 4 x 4 board wins. Each opening is said once, as the
# cell's name says its state, before the next key; the treasure with the found
# count, around the win box (as below), whose message orca says once.
declare -A state opened
for c in 1 2 3 4; do
    for r in 1 2 3 4; do state[$c,$r]="закрыта"; done
done
col=2 row=2
key_says ctrl+space "$(changed "отмечена пустой")"
state[2,2]="отмечена пустой"
# move <key> <column> <row>: the frame goes to the cell, which orca reads.
move() {
    col=$2 row=$3
    key_says "$1" "Столбец $col, строка $row, ${state[$col,$row]}."
}
move Home 1 2
move Up 1 1
# The found count: with the treasure's state; or, where orca says the cell's
# new name, once the win box has closed, after orca has read the cell again
# (orca 48 takes the box's window events first, and drops the treasure's new
# name or says it before the box).
found="Найдено кладов: 1"
box="alert ЗЛАТОХОД 2007."
treasure=
while [[ -z $treasure ]]; do
    before=$(count)
    if ((renames)); then
        result=$(key_says_one space \
            "Столбец $col, строка $row, (открыта, число [0-9]+|сокровище, число 0)${fullstop:+\\.}|$(utter "$box")")
    else
        result=$(key_says_one space "(открыта, число [0-9]+|сокровище, число 0\. $found)\.")
    fi
    words=${result#"Столбец $col, строка $row, "}
    words=${words%.}
    words=${words%". $found"}
    if [[ $words == сокровище* || $result == "$(utter "$box")" ]]; then
        treasure="$col $row"
        state[$col,$row]="сокровище, число 0"
        break
    fi
    opened[$col,$row]=$words
    state[$col,$row]=$words
    # Nothing else of the opening is said again before the next key.
    ((col < 4 || row < 4)) || fail "every cell opened and no treasure"
    if ((col < 4)); then move Right $((col + 1)) "$row"; else
        move Down 4 $((row + 1))
        move Home 1 "$row"
    fi
    (($(since "$before" | grep -cF -- "$words") == 1)) || fail "orca said '$words' more than once"
done
heard_since "$before" "OK $button."
win=$(since "$before")
(($(grep -cxF -- "Вы нашли все клады! (1)" <<<"$win") == 1)) ||
    fail "orca did not say the win box's message exactly once"
if ((renames)); then
    grep -qxF -- "$found" <<<"$win" && fail "orca said '$found' inside the win box"
    xdotool key Escape
    heard_since "$before" "$found"
    (($(since "$before" | grep -cxF -- "$found") == 1)) &&
        unbroken "Столбец $col, строка $row, сокровище, число 0." "$found" ||
        fail "the treasure was not said, whole, with '$found' once after its box"
else
    unbroken "$result" "$box" || fail "the treasure was not said, whole, before the win box"
fi
# Each number counts the treasure on the cell's row, column and diagonals.
read -r tc tr <<<"$treasure"
for cell in "${!opened[@]}"; do
    IFS=, read -r c r <<<"$cell"
    [[ "$c $r" == "$treasure" ]] && continue
    lines=0
    ((c == tc || r == tr || c + r == tc + tr || c - r == tc - tr)) && lines=1
    [[ ${opened[$cell]} == "открыта, число $lines" ]] ||
        fail "cell ($c, $r) was said as '${opened[$cell]}' with the treasure at ($tc, $tr)"
done
# A framed cell is read by its name alone, which says its state: not the
# state again after it, nor, where orca says the new name, again after that.
if ((renames)); then
    (($(times "$(utter закрыта.)") + $(times "отмечена пустой.") + $(times "отмечена пустой") == 0))
else
    (($(times "закрыта.") == 0 && $(times "отмечена пустой.") == 1))
fi || fail "orca said a cell's state again after its name"
echo "the game: orca said each opening and the mark at once, and the win box once"

# The stop box is said as the win box is, its message once.
if ((!renames)); then
    before=$(count)
    xdotool key Escape
    back_in_game "$before"
fi
before=$(count)
press F8
heard_since "$before" "OK $button."
(($(since "$before" | grep -cxF -- "Игра остановлена!") == 1)) ||
    fail "orca did not say the stop box's message exactly once"
before=$(count)
xdotool key Escape
back_in_game "$before"
echo "the game: orca said the stop box once"

# The counter: Tab walks its controls, each read by its name (a slider with its
# value, the log with its line count); with one placement at a time ticked off,
# "Разместить клады" fills the log of the 2 x 2 field with its one treasure,
# and says the count and the log's lines as it ends; "Число вариантов" says
# both counts and the lines; the arrows read the log's lines.
# Where orca 48 speaks otherwise than orca 43: it ends the window's name, a
# box's message and an announcement without a full stop; it says a slider's
# value also as a percent of its range, int(value / (maximum - minimum) * 100);
# it says the log's name and the rows it holds before its description.
# Orca 51 calls a slider a horizontal slider, and its percent is of the value's
# place in its range, (value - minimum) / (maximum - minimum).
stop=.
((orca_major < 48)) || stop=
# message <text>: what orca says of a box's message or an announcement.
message() { echo "$1$stop"; }
# slider <name> <value> <minimum> <maximum>: what orca says of a slider.
slider() {
    if ((orca_major < 48)); then echo "$1 slider $2."; elif ((orca_major < 51)); then
        echo "$1 slider $2 $(($2 * 100 / ($4 - $3))) percent."
    else
        echo "$1 horizontal slider $2 $((($2 - $3) * 100 / ($4 - $3))) percent."
    fi
}
# log_says <key> <description>: presses the key, to the log, which orca reads.
# Orca 48 keeps each object's description as it last found it for up to 2 s,
# changed or not: it reads the log again after that.
log_says() {
    if ((orca_major < 48)); then key_says "$1" "$2"; else
        sleep 2.1
        key_says_one "$1" "Журнал (List with [0-9]+ items )?$(utter "$2")" >/dev/null
    fi
}
start "$counter" '^ Variants$' "$(message " Variants frame")"
heard 10 "Разместить клады $button."
key_says Tab "Последнее размещение."
key_says Tab "Число вариантов $button."
key_says Tab "$(slider "Размеры поля" 2 2 12)"
key_says Tab "$(slider "Число кладов" 1 1 2)"
key_says Tab "На один клад больше $button."
key_says Tab "На один клад меньше $button."
log_says Tab "В журнале 0 строк."
key_says Tab "Стереть $button."
key_says Tab "Показывать по 1 размещению check box checked."
key_says space "not checked"
key_says Tab "Разместить клады $button."
key_says space "$(message "Число вариантов: 4. В журнале 23 строки")"
key_says Tab "Последнее размещение."
key_says Tab "Число вариантов $button."
key_says space "$(message "Число вариантов: 4. Число вариантов приближённо: 4. В журнале 23 строки")"
for control in "$(slider "Размеры поля" 2 2 12)" "$(slider "Число кладов" 1 1 2)" \
    "На один клад больше $button." "На один клад меньше $button."; do
    key_says Tab "$control"
done
log_says Tab "В журнале 23 строки."
key_says Down "Вариант: 1."
# The line's own full stop, which every orca says.
key_says_as Down "X."
key_says End "Строка 23 из 23."
key_says Up "4 = 3+1."
echo "the counter: orca read its controls and its log, and said each count as it ended"

# A run stopped at its second box ("Остановить") has logged its first
# placement, five lines, and says so once the window has the keyboard back
# and orca has said where the focus is, if it does: last, so that nothing
# cuts it off.
key_says Tab "Стереть $button."
key_says Tab "Показывать по 1 размещению check box not checked."
key_says space "checked"
key_says Tab "Разместить клады $button."
key_says space "$(message "Вариант: 1")"
key_says Return "$(message "Вариант: 2")"
key_says Tab "Остановить $button."
stopped=$(message "Размещение прервано, записано строк: 5. В журнале 28 строк")
before=$(count)
key_says space "$stopped"
[[ $(since "$before" | tail -n 1) == "$stopped" ]] ||
    fail "orca said something after '$stopped', which may cut it off"
echo "the counter: orca said the lines of a stopped run"

# Escape, the progress's Cancel, ends a long run of 12 x 12 with 72
# treasures: the lines it logged are said, last, and the log's
# total counts them. While the run goes, orca lags far behind the program (it
# asks the busy program about each of the log's and the progress's changes),
# so the progress is awaited on the screen and the end given a longer bound.
key_says shift+Tab "Показывать по 1 размещению check box checked."
key_says space "not checked"
key_says Tab "Разместить клады $button."
key_says Tab "Последнее размещение."
key_says Tab "Число вариантов $button."
key_says Tab "$(slider "Размеры поля" 2 2 12)"
key_says End "12"
key_says Tab "$(slider "Число кладов" 1 1 72)"
key_says End "72"
for control in "$(slider "Размеры поля" 12 2 12)" "Число вариантов $button." "Последнее размещение." \
    "Разместить клады $button."; do
    key_says shift+Tab "$control"
done
xdotool key space
window_of 20 '^Variants$' >/dev/null
bound=90
before=$(count)
cancelled=$(key_says_one Escape "Размещение прервано, записано строк: [0-9]+\\. В журнале [0-9]+ строк[аи]?${stop:+\\.}")
[[ $(since "$before" | tail -n 1) == "$cancelled" ]] ||
    fail "orca said something after '$cancelled', which may cut it off"
read -r logged total < <(sed 's/[^0-9]*\([0-9]*\)[^0-9]*\([0-9]*\).*/\1 \2/' <<<"$cancelled")
((logged > 0 && total == 28 + logged)) || fail "the cancelled run said '$cancelled' after a log of 28 lines"
echo "the counter: orca said the lines of a cancelled run"
