#!/usr/bin/env bash
# Both programs' command lines as a Russian user types them: -h/--help and
# -v/--version answer on standard output with status 0, any other option or
# argument is refused on standard error with status 2, and Qt's own options
# pass; an English user's help and refusal are in English. Each answer is checked by its status and its first two lines, with the
# other stream empty, first without any display; with "x11" also with the X
# server of in_xvfb.sh, where -display must take the window to that server and
# -platform offscreen must keep it off.
# usage: command_line.sh bare|x11 <huntfield> <placecount> <version>
set -euo pipefail
mode=$1
if [[ $mode == x11 ]]; then
    source "$(dirname "$(realpath "$0")")/x11_support.sh"
else
    source "$(dirname "$(realpath "$0")")/process_support.sh"
fi
huntfield=$(realpath "$2")
placecount=$(realpath "$3")
version=$4
display=${DISPLAY:-}

# The Russian and English sessions' locales, made for the test alone (LOCPATH)
# as a desktop in either language has them: without them the C library falls
# back on the plain C locale, of which Qt 6.8 and later warn on standard error.
[[ -d /usr/share/i18n/locales ]] || skip "not installed: locales (the locales' sources); scripts/setup.sh installs it"
export LOCPATH=$work/locales
mkdir -p "$LOCPATH"
for locale in ru_RU en_US; do
    localedef --no-archive -c -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 || true
    [[ -d $LOCPATH/$locale.UTF-8 ]] || fail "localedef could not make $locale.UTF-8"
done

failures=0
# run <display or empty> <program> <args...>: the program's status, and its
# outputs in $work/out and $work/err, as a session in $language (ru, unless
# said) starts it.
language=ru
run() {
    local on=$1
    shift
    local environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    if [[ $language == en ]]; then
        environment+=(LANG=en_US.UTF-8 LANGUAGE=en)
    else
        environment+=(LANG=ru_RU.UTF-8 LANGUAGE=ru)
    fi
    [[ -n $on ]] && environment+=(DISPLAY="$on")
    status=0
    timeout -k 2 20 "${environment[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

# expect <display> <program> <status> <stream> <first line> <second line> <args...>
expect() {
    local on=$1 program=$2 want=$3 stream=$4 first=$5 second=$6 other
    shift 6
    run "$on" "$program" "$@"
    local said
    said="$(basename "$program") $* (${on:-no display})"
    [[ $stream == out ]] && other=err || other=out
    local lines
    mapfile -t lines <"$work/$stream"
    if [[ $status != "$want" || ${lines[0]:-} != "$first" || ${lines[1]:-} != "$second" || -s $work/$other ]]; then
        echo "FAIL: $said: status $status, expected $want; $stream began:" >&2
        head -n 2 "$work/$stream" | sed 's/^/  /' >&2
        echo "  expected: $first / $second" >&2
        if [[ -s $work/$other ]]; then
            echo "  and std$other, which should be empty, said:" >&2
            head -n 5 "$work/$other" | sed 's/^/  /' >&2
        fi
        failures=$((failures + 1))
    else
        echo "$said: $status, $first"
    fi
}

cases() { # display program description-line
    local on=$1 program=$2 about=$3 name
    name=$(basename "$program")
    local usage="Использование: $name [параметры]" refusal_help="Список параметров: $name --help"
    expect "$on" "$program" 0 out "$usage" "$about" --help
    expect "$on" "$program" 0 out "$usage" "$about" -h
    expect "$on" "$program" 0 out "$name $version" "" --version
    expect "$on" "$program" 0 out "$name $version" "" -v
    expect "$on" "$program" 2 err "$name: неизвестный параметр --bogus" "$refusal_help" --bogus
    expect "$on" "$program" 2 err "$name: неизвестный параметр -x" "$refusal_help" -x
    expect "$on" "$program" 2 err "$name: лишний аргумент board.txt" "$refusal_help" board.txt
    expect "$on" "$program" 2 err "$name: неизвестный параметр --bogus" "$refusal_help" --help --bogus
    # Qt's own options, with their values, are passed over.
    expect "$on" "$program" 0 out "$name $version" "" -platform offscreen --version
    expect "$on" "$program" 0 out "$usage" "$about" -style fusion -reverse -display :0 -h
    expect "$on" "$program" 0 out "$usage" "$about" --platform=offscreen -qwindowtitle "Моё окно" --help
}

game_about="Златоход, логическая игра: найдите клады, спрятанные на квадратном поле,"
counter_about="Перебирает все размещения k кладов на поле n x n и считает их число,"
cases "" "$huntfield" "$game_about"
cases "" "$placecount" "$counter_about"

# The shared words of help and refusal come in English as the program's own do.
english_cases() { # program description-line
    local name
    name=$(basename "$1")
    expect "" "$1" 0 out "Usage: $name [options]" "$2" --help
    expect "" "$1" 2 err "$name: unknown option --bogus" "For the list of options: $name --help" --bogus
}
language=en
english_cases "$huntfield" "Zlatokhod, a logic game: find the treasures hidden on a square board"
english_cases "$placecount" "Lists every placement of k treasures on an n x n field and counts them,"
language=ru

if [[ $mode == x11 ]]; then
    cases "$display" "$huntfield" "$game_about"
    cases "$display" "$placecount" "$counter_about"

    # Qt's options still do their work: -display takes the window to the
    # server named, with no DISPLAY in the environment; -platform offscreen
    # starts the program without a window on the server that DISPLAY names.
    window_on() { # program title
        local pid wid
        env -u DISPLAY "$1" -display "$display" >"$work/shown.log" 2>&1 &
        pid=$!
        started+=("$pid")
        wid=$(window_of 20 "$2")
        echo "$(basename "$1") -display $display: window $wid on the server"
        stop "$pid"
    }
    window_on "$huntfield" '^  Златоход 2007\.0$'
    window_on "$placecount" '^ Variants$'

    for program in "$huntfield" "$placecount"; do
        "$program" -platform offscreen >"$work/offscreen.log" 2>&1 &
        pid=$!
        started+=("$pid")
        sleep 3
        alive "$pid" || fail "$(basename "$program") -platform offscreen ended: $(cat "$work/offscreen.log")"
        [[ -z "$(xdotool search --onlyvisible --name '.' 2>/dev/null)" ]] ||
            fail "$(basename "$program") -platform offscreen showed a window on $display"
        echo "$(basename "$program") -platform offscreen: running, no window on the server"
        stop "$pid"
    done
fi

((failures == 0)) || fail "$failures of the answers above were wrong"
echo ok
