# Shared by the test scripts that start processes. Source it right after
# `set -euo pipefail`:
#   source .../process_support.sh
# It gives the script a temporary folder of its own ($work), bounded waits that
# fail at once saying what was awaited, skip and need (skip_support.sh), and
# stops every process the script put in `started`, last first, and removes
# $work, on every way out. A script that has more to say on a failure defines
# explain_failure, which fail calls.

source "$(dirname "${BASH_SOURCE[0]}")/skip_support.sh"

started=()  # processes to stop on the way out, in the order they were started
work=$(mktemp -d "${TMPDIR:-/tmp}/test.XXXXXX")

# alive <pid>: the process runs (one that ended but is not reaped yet does not).
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

# ended <pid>: the process is gone (or a zombie).
ended() { ! alive "$1"; }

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

process_cleanup() {
    local i mount
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop "${started[i]}"; done
    # The desktop portal's document store, started on the session bus by a
    # program that asked for the portal, mounts itself in the runtime folder it
    # is given: the test's own, in $work.
    while read -r mount; do
        fusermount3 -u -z "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done < <(findmnt -rn -o TARGET 2>/dev/null | grep -F "$work/" || true)
    rm -rf "$work"
}
trap process_cleanup EXIT
trap 'exit 143' TERM INT

# own_session_services: the services that the test's own session bus starts
# when a program asks for them (the accessibility bus, the desktop portal and
# its document store, which Qt 6.8 asks for in every program) keep their
# sockets and mounts in $work, not in the user's runtime or cache folder.
# Called inside the test's dbus-run-session, before a program starts.
own_session_services() {
    mkdir -m 700 "$work/services"
    dbus-update-activation-environment "XDG_RUNTIME_DIR=$work/services"
}

fail() {
    echo "FAIL: $*" >&2
    if declare -F explain_failure >/dev/null; then explain_failure >&2; fi
    exit 1
}

# await [--while-running] <seconds> <what> <command...>: retries the command
# every 0.1 s until it succeeds; fails once the bound has run out or, with
# --while-running, as soon as a started process has ended.
await() {
    local watch=
    if [[ $1 == --while-running ]]; then
        watch=1
        shift
    fi
    local bound=$1 what=$2 deadline=$((SECONDS + $1)) pid
    shift 2
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out after ${bound} s waiting for $what"
        if [[ -n $watch ]]; then
            for pid in "${started[@]}"; do
                alive "$pid" || fail "process $pid ended while waiting for $what"
            done
        fi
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

# program_messages <log>: what a program said on a Wayland desktop that is not
# the protocol log's (lines that start with a time in brackets), nor the game's
# one line that it found no sound server (none runs in these tests), nor three
# lines that Qt says in every Qt program there:
# - at-spi2-core 2.62's registry asks each program that registers for its bus
#   address, which Qt 6.11 does not answer;
# - Qt's answer to a client that reads an object the program has just dropped
#   (the board's cells go as each game starts), as the tests' own clients may
#   while they walk the tree: the client gets an error, and reads again;
# - Qt 6.11 asks the desktop portal for its version before it registers the
#   program with it by its menu entry's name, and the portal (1.20 on) has by
#   then taken the program for the one it found by itself, and refuses.
program_messages() {
    grep -v '^\[' "$1" | grep -v '^huntfield: звукового сервера нет;' |
        grep -vF -e 'AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress"' \
            -e 'qt.accessibility.atspi: Could not find accessible on path:' \
            -e '"Could not register app ID: Connection already associated with an application ID")' || true
}
