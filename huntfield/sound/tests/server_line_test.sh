#!/usr/bin/env bash
# The game's line on standard error when it finds no sound server, in the
# desktop's language: English on an English desktop, the game's own Russian on
# a Russian one and without a language. The built game, offscreen, looking for
# its server where none runs.
# usage: server_line_test.sh <game program>
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/process_support.sh"
program=$(realpath "$1")

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work HOME=$work PULSE_SERVER=unix:$work/no-server
unset LANGUAGE LC_ALL LC_MESSAGES
russian="звукового сервера нет; звуков не будет, пока он не запустится"
faults=()
for case in "en_US.UTF-8|no sound server; the cues are silent until one starts" \
    "ru_RU.UTF-8|$russian" "C|$russian"; do
    lang=${case%%|*} expected="huntfield: ${case#*|}"
    err=$work/$lang.err
    LANG=$lang "$program" >/dev/null 2>"$err" &
    game=$!
    started+=("$game")
    await --while-running 20 "the game's line about its server ($lang)" grep -q '^huntfield: ' "$err"
    stop "$game"
    started=()
    line=$(grep '^huntfield: ' "$err")
    echo "$lang: $line"
    [[ $line == "$expected" ]] || faults+=("under $lang the game said '$line', not '$expected'")
done
((${#faults[@]} == 0)) || fail "$(printf '%s\n' "${faults[@]}")"
