#!/usr/bin/env bash
# The cues as a player hears them, on a sound server as a desktop runs it: the
# built game in a real X server (Xvfb), clicked with xdotool at a player's
# paces, its cues played into the server's sink at the server's own defaults,
# and a recording of that sink checked against the clicks.
# Usage: real_sound_test.sh <game program> pulseaudio|pipewire paces|restart|late <play script> <check script>
#   paces:   the server runs before the game; clicks at 0.3, 0.9 and 2.5 s, then after 6 s of quiet.
#   restart: the server is ended by its process id mid-game and started again;
#            the clicks after it are checked, and the default sink then changes.
#   late:    the game starts with no server; the server comes later.
#   rounds:  the server is started and ended again and again under one game,
#            which must make its stream each time it comes.
# Every wait is bounded; whatever was started is stopped on the way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
program=$(realpath "$1") server=$2 scenario=$3 play=$(realpath "$4") check=$(realpath "$5")
# The system Python, where Debian puts numpy.
python=/usr/bin/python3
case $server in
pulseaudio) need pulseaudio pactl pacat parec ;;
pipewire) need pipewire wireplumber pipewire-pulse pactl pacat parec ;;
*) fail "unknown sound server '$server'" ;;
esac
"$python" -c 'import numpy' 2>/dev/null || skip "not installed: python3-numpy; scripts/setup.sh installs it"

explain_failure() {
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && sed "s/^/$(basename "$log" .log): /" "$log" | tail -n 40
    done
    return 0
}

# The server and its clients keep their runtime files, cookie, state and
# settings here and nowhere else; no client starts a server of its own. The
# D-Bus session is the test's own (x11_support.sh).
mkdir -m 700 "$work/run" "$work/home"
# The desktop's service manager makes the sound service's folder for its socket
# (pulse/native) before any client or server starts. Without it, a client that
# makes the folder in the instant the PipeWire service checks for it makes
# that service give up at its start ("mkdir() .../pulse failed: File exists").
mkdir -m 700 "$work/run/pulse"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.state XDG_CACHE_HOME=$work/home/.cache
export PULSE_CLIENTCONFIG=$work/client.conf
echo "autospawn = no" >"$work/client.conf"

# forget <pid>...: the processes end by themselves or by the test's hand; the
# waits no longer watch them.
forget() {
    local pid kept=()
    for pid in "${started[@]}"; do
        [[ " $* " == *" $pid "* ]] || kept+=("$pid")
    done
    started=("${kept[@]}")
}

# start_server: the server as a desktop starts it, ready for clients. Sets
# server_pids (the server's processes, the one a client talks to last) and
# server_up (the time in ms it first answered).
start_server() {
    local round=$1
    case $server in
    pulseaudio)
        # Its own default configuration: with no sound card it makes its null
        # sink "auto_null" at the default rate and format, rewinds and all.
        pulseaudio --daemonize=no --log-target=stderr >"$work/pulseaudio-$round.log" 2>&1 &
        server_pids=($!)
        started+=($!)
        await --while-running 20 "the sound server" pactl info
        server_up=$(now_ms)
        await --while-running 20 "the server's sink" sh -c 'pactl list short sinks | grep -q .'
        ;;
    pipewire)
        # Its log at the info level tells of the cycles its clients missed.
        PIPEWIRE_DEBUG=3 pipewire >"$work/pipewire-$round.log" 2>&1 &
        server_pids=($!)
        started+=($!)
        # On a desktop the session manager and the PulseAudio service are
        # started once PipeWire's socket is there; started before it, they give
        # up at once.
        await --while-running 20 "PipeWire's socket" test -S "$XDG_RUNTIME_DIR/pipewire-0"
        wireplumber >"$work/wireplumber-$round.log" 2>&1 &
        server_pids+=($!)
        started+=($!)
        # Its log at the info level names each client that connects.
        PIPEWIRE_DEBUG=3 pipewire-pulse >"$work/pipewire-pulse-$round.log" 2>&1 &
        server_pids+=($!)
        started+=($!)
        await --while-running 20 "the sound server" pactl info
        server_up=$(now_ms)
        # No sound card here: a null sink at the server's defaults stands in for
        # one. The service answers before it takes modules, and before the
        # session manager keeps the default sink ("Not supported" for both).
        await --while-running 20 "the null sink" pactl load-module module-null-sink sink_name=cues
        make_default cues
        ;;
    esac
    pactl info | grep -E '^(Server Name|Default Sink|Default Sample)' || true
}

# end_server: ends the server by its process id, as an update or a crash does,
# and waits for its processes to be gone (on PipeWire the session manager goes
# with it; the PulseAudio service, which waits for PipeWire to come back, is
# ended as the desktop's service manager ends it).
end_server() {
    forget "${server_pids[@]}" "$recorder" "$other"
    kill "${server_pids[0]}"
    await_quietly 10 ended "${server_pids[0]}" || stop "${server_pids[0]}"
    local pid
    for pid in "${server_pids[@]:1}"; do
        await_quietly 1 ended "$pid" || stop "$pid"
    done
    for pid in "${server_pids[@]}" "$recorder" "$other"; do
        wait "$pid" 2>/dev/null || true
    done
}

# make_default <sink>: the server's default sink, once it takes one.
make_default() {
    await --while-running 20 "the default sink $1" pactl set-default-sink "$1"
    await --while-running 20 "the default sink $1" sh -c "[ \"\$(pactl get-default-sink)\" = '$1' ]"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# record <name>: another stream keeps the sink running at its own long latency,
# as music would, and the sink's monitor is recorded to <name>.raw. Zeros keep
# the recording's timeline whole. Sets recorder, other, rate and channels.
record() {
    local sink format
    sink=$(pactl get-default-sink)
    read -r format channels rate < <(pactl list short sources |
        awk -v s="$sink.monitor" '$2 == s { sub(/ch$/, "", $5); sub(/Hz$/, "", $6); print $4, $5, $6 }')
    [[ -n "${rate:-}" ]] || fail "no monitor of the sink $sink"
    echo "sink $sink: $format, $channels channels, $rate Hz"
    stream=(--raw --format=s16le --rate="$rate" --channels="$channels")
    pacat --playback "${stream[@]}" --stream-name=other /dev/zero &
    other=$!
    started+=($other)
    await --while-running 20 "the other stream" sh -c 'pactl list short sink-inputs | grep -q .'
    parec --device="$sink.monitor" "${stream[@]}" >"$work/$1.raw" &
    recorder=$!
    started+=($recorder)
    await --while-running 20 "the recording" test -s "$work/$1.raw"
}

# finish_recording: the recording reaches its file a second or two at a time:
# it goes on until it has taken three seconds more, past the last cue's end.
finish_recording() {
    local file=$work/$1.raw enough
    enough=$(($(stat -c %s "$file") + 3 * 2 * channels * rate))
    await --while-running 30 "the recording of the last cue" sh -c "[ \$(stat -c %s '$file') -ge $enough ]"
    forget "$recorder"
    stop "$recorder"
}

# The sink of the game's stream, by the server's list of streams; nothing
# while it has none.
game_sink() {
    pactl list sink-inputs | awk '/^Sink Input #/ { sink = "" } /^[[:space:]]*Sink: / { sink = $2 }
        /application\.name = "huntfield"/ { print sink }'
}
game_stream() { [[ -n $(game_sink) ]]; }

faults=()
# await_game_stream: the game finds the server by itself, with no cue to make
# it look, and gets its stream ready. How long it took is a figure.
await_game_stream() {
    if await_quietly 20 game_stream; then
        echo "the game's stream came $(($(now_ms) - server_up)) ms after the server first answered"
    else
        faults+=("the game made no stream within 20 s of the server's start, with no cue to ask for one")
    fi
}

# The streams as the server set them up, a figure for the log.
show_streams() {
    pactl list sink-inputs | grep -E '^\s*(application\.name|node\.latency) =|^\s*(Buffer|Sink) Latency:' || true
}

# check_recording <name> [option]: the clicks of <name>.txt against <name>.raw.
check_recording() {
    if [[ $server == pipewire ]]; then
        # A client that PipeWire could not wake in time for a cycle is left out
        # of it: a gap in whatever it played then. A figure, and the place to
        # look when a cue broke off for a cycle's length.
        cat "$work"/pipewire-*.log | grep -F 'client too slow' || echo "no missed cycles"
    fi
    "$python" "$check" "$(dirname "$program")/wav" "$work/$1.txt" "$work/$1.raw" "$rate" "$channels" "${@:2}" ||
        faults+=("the cues were not heard as the clicks asked for them")
}

# The game's lines about its sound server, against those expected.
check_game_lines() {
    local lines
    lines=$(grep -E '^huntfield: ' "$work/game.log" || true)
    echo "the game said:"
    echo "${lines:-  (nothing)}"
    local expected=("$@") got
    mapfile -t got <<<"$lines"
    [[ -z $lines ]] && got=()
    if ((${#got[@]} != ${#expected[@]})); then
        faults+=("the game printed ${#got[@]} lines about its server, not ${#expected[@]}")
        return
    fi
    local i
    for i in "${!expected[@]}"; do
        [[ ${got[i]} == *"${expected[i]}"* ]] || faults+=("the game's line '${got[i]}' does not tell '${expected[i]}'")
    done
}

case $scenario in
paces)
    start_server 1
    record paces
    start_game "$program" "$work/game.log"
    timeout -k 5 90 "$python" "$play" "$wid" "$work/paces.txt" || fail "the player script failed (status $?)"
    show_streams
    finish_recording paces
    check_recording paces
    check_game_lines
    ;;
restart)
    start_server 1
    record before
    start_game "$program" "$work/game.log"
    # A game runs when the server goes.
    timeout -k 5 60 "$python" "$play" "$wid" "$work/before.txt" 1.3:4 || fail "the player script failed (status $?)"
    end_server
    start_server 2
    await_game_stream
    record after
    timeout -k 5 60 "$python" "$play" "$wid" "$work/after.txt" --count-set 1.3:8 ||
        fail "the player script failed (status $?)"
    show_streams
    finish_recording after
    check_recording after --first-on-time
    # A new default output, as when headphones are plugged in: the server moves
    # the game's stream, as it does any stream whose program chose no output.
    await --while-running 20 "the second null sink" pactl load-module module-null-sink sink_name=headphones
    make_default headphones
    headphones=$(pactl list short sinks | awk '$2 == "headphones" { print $1 }')
    on_headphones() { [[ $(game_sink) == "$headphones" ]]; }
    if await_quietly 10 on_headphones; then
        echo "the game's stream followed the new default sink"
    else
        faults+=("the game's stream stayed on its sink when the default changed")
    fi
    check_game_lines "пропал" "найден"
    ;;
late)
    start_game "$program" "$work/game.log"
    # The game at its window with no server: it plays on, silent, until the
    # server comes.
    shown '^  Златоход 2007\.0$' || fail "the game's window is gone"
    await_quietly 20 grep -q '^huntfield: ' "$work/game.log" || faults+=("the game said nothing of its missing server")
    start_server 1
    await_game_stream
    record late
    timeout -k 5 60 "$python" "$play" "$wid" "$work/late.txt" 1.3:8 || fail "the player script failed (status $?)"
    show_streams
    finish_recording late
    check_recording late --first-on-time
    check_game_lines "сервера нет" "найден"
    ;;
rounds)
    # A client that connects in a server's first moments is the one that meets
    # its start-up faults: the game, waiting for a server, connects as soon as
    # one appears. Each round the game must make its stream by itself.
    recorder='' other=''
    start_game "$program" "$work/game.log"
    await_quietly 20 grep -q '^huntfield: ' "$work/game.log" || faults+=("the game said nothing of its missing server")
    came=() again=0 rounds=30
    for round in $(seq "$rounds"); do
        start_server "$round" >/dev/null
        passed=1
        if await_quietly 10 game_stream; then
            came+=($(($(now_ms) - server_up)))
        else
            passed=''
            faults+=("round $round: the game made no stream within 10 s of the server's start")
        fi
        # The times the game connected to this server.
        if [[ $server == pipewire ]] &&
            (($(grep -c '\[huntfield\] SET_CLIENT_NAME' "$work/pipewire-pulse-$round.log") > 1)); then
            again=$((again + 1))
        fi
        end_server
        alive "$game" || fail "the game ended in round $round"
        # The game waits for the next server by then.
        sleep 0.5
        # The logs of a round that failed stay, for explain_failure.
        [[ -z $passed ]] || rm -f "$work"/*-"$round".log
    done
    if ((${#came[@]} > 0)); then
        sorted=($(printf '%s\n' "${came[@]}" | sort -n))
        echo "rounds: $rounds; the game's stream came ${sorted[0]} to ${sorted[-1]} ms (median ${sorted[${#sorted[@]} / 2]}) after the server first answered"
    fi
    [[ $server == pipewire ]] && echo "rounds in which the game connected again, the server having named no output: $again"
    # Connecting again is the game's own business: it says it found each server once.
    found=$(grep -c '^huntfield: .*найден' "$work/game.log" || true)
    ((found == rounds)) || faults+=("the game said $found times that it found a server, in $rounds rounds")
    ;;
*) fail "unknown scenario '$scenario'" ;;
esac

for fault in "${faults[@]}"; do echo "FAIL: $fault" >&2; done
((${#faults[@]} == 0)) || fail "${#faults[@]} faults above"
