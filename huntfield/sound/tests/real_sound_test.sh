#!/usr/bin/env bash
# The cues as a player hears them, on a sound server as a desktop runs it: the
# built game in a real X server (Xvfb), clicked with xdotool at a player's
# paces, its cues played into the server's sink at the server's own defaults,
# and a recording of that sink checked against the clicks.
# Usage: real_sound_test.sh <game program> pulseaudio|pipewire <play script> <check script>
# Every wait is bounded; whatever was started is stopped on the way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
program=$(realpath "$1") server=$2 play=$3 check=$4
# The system Python, where Debian puts numpy.
python=/usr/bin/python3
case $server in
pulseaudio) need pulseaudio pactl pacat parec ;;
pipewire) need pipewire wireplumber pipewire-pulse pactl pacat parec ;;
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
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.state XDG_CACHE_HOME=$work/home/.cache
export PULSE_CLIENTCONFIG=$work/client.conf
echo "autospawn = no" >"$work/client.conf"

case $server in
pulseaudio)
    # Its own default configuration: with no sound card it makes its null sink
    # "auto_null" at the default rate and format, rewinds and all.
    pulseaudio --daemonize=no --log-target=stderr >"$work/pulseaudio.log" 2>&1 &
    started+=($!)
    await --while-running 20 "the sound server" pactl info
    await --while-running 20 "the server's sink" sh -c 'pactl list short sinks | grep -q .'
    ;;
pipewire)
    # Its log at the info level tells of the cycles its clients missed.
    PIPEWIRE_DEBUG=3 pipewire >"$work/pipewire.log" 2>&1 &
    started+=($!)
    # On a desktop the session manager and the PulseAudio service are started
    # once PipeWire's socket is there; started before it, they give up at once.
    await --while-running 20 "PipeWire's socket" test -S "$XDG_RUNTIME_DIR/pipewire-0"
    wireplumber >"$work/wireplumber.log" 2>&1 &
    started+=($!)
    pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
    started+=($!)
    await --while-running 20 "the sound server" pactl info
    # No sound card here: a null sink at the server's defaults stands in for one.
    pactl load-module module-null-sink sink_name=cues >/dev/null
    pactl set-default-sink cues
    ;;
*) fail "unknown sound server '$server'" ;;
esac
pactl info | grep -E '^(Server Name|Default Sink|Default Sample)' || true

sink=$(pactl get-default-sink)
read -r format channels rate < <(pactl list short sources |
    awk -v s="$sink.monitor" '$2 == s { sub(/ch$/, "", $5); sub(/Hz$/, "", $6); print $4, $5, $6 }')
[[ -n "${rate:-}" ]] || fail "no monitor of the sink $sink"
echo "sink $sink: $format, $channels channels, $rate Hz"

# Another stream keeps the sink running at its own long latency, as music
# would. Zeros keep the recording's timeline whole.
stream=(--raw --format=s16le --rate="$rate" --channels="$channels")
pacat --playback "${stream[@]}" --stream-name=other /dev/zero &
started+=($!)
await --while-running 20 "the other stream" sh -c 'pactl list short sink-inputs | grep -q .'
parec --device="$sink.monitor" "${stream[@]}" >"$work/recording.raw" &
recorder=$!
started+=($recorder)
await --while-running 20 "the recording" test -s "$work/recording.raw"

cd "$(dirname "$program")"
export QT_QPA_PLATFORM=xcb
./"$(basename "$program")" >"$work/game.log" 2>&1 &
started+=($!)
wid=$(window_of 20 '^  Златоход 2007\.0$')

timeout -k 5 90 "$python" "$play" "$wid" "$work/actions.txt" || fail "the player script failed (status $?)"
# The streams as the server set them up, a figure for the log.
pactl list sink-inputs | grep -E '^\s*(application\.name|node\.latency) =|^\s*(Buffer|Sink) Latency:' || true
# The recording reaches its file a second or two at a time: it goes on until
# it has taken three seconds more, past the last cue's end.
bytes_per_second=$((2 * channels * rate))
enough=$(($(stat -c %s "$work/recording.raw") + 3 * bytes_per_second))
await --while-running 30 "the recording of the last cue" sh -c "[ \$(stat -c %s '$work/recording.raw') -ge $enough ]"
stop "$recorder"

if [[ $server == pipewire ]]; then
    # A client that PipeWire could not wake in time for a cycle is left out of
    # it: a gap in whatever it played then. A figure, and the place to look
    # when a cue broke off for a cycle's length.
    grep -F 'client too slow' "$work/pipewire.log" || echo "no missed cycles"
fi
"$python" "$check" "$(dirname "$program")/wav" "$work/actions.txt" "$work/recording.raw" "$rate" "$channels" ||
    fail "the cues were not heard as the clicks asked for them"
