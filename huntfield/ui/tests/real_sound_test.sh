#!/usr/bin/env bash
# The cues as a player hears them: a private sound server with a null sink, a
# recording of that sink while the driver plays a scripted game through the
# game window, and a check of the recording against the cues the game asked for.
# Usage: real_sound_test.sh <driver> <wav folder> <check script> <python3>
# Every wait is bounded; whatever was started is stopped on the way out.
set -euo pipefail
driver=$1 wavs=$2 check=$3 python=$4

source "$(dirname "$(realpath "$0")")/../../../tests/process_support.sh"
explain_failure() {
    if [[ -s $work/server.log ]]; then sed 's/^/server: /' "$work/server.log"; fi
}

# The server and its clients keep their runtime files, cookie, state and client
# settings here and nowhere else; no session bus and no X display are reached,
# and no client starts a server of its own.
mkdir -m 700 "$work/run" "$work/home" "$work/play"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.state XDG_CACHE_HOME=$work/home/.cache
export PULSE_SERVER=unix:$work/run/native PULSE_CLIENTCONFIG=$work/client.conf
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
unset DISPLAY WAYLAND_DISPLAY
echo "autospawn = no" >"$work/client.conf"

# The sink runs at the cues' own rate and channel count in 16 bits, and without
# rewinds, so what it plays reaches the recording unchanged and in time.
read -r rate channels < <("$python" "$check" --sink-format "$wavs")
stream=(--raw --format=s16le --rate="$rate" --channels="$channels" --latency-msec=10)
pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no --no-cpu-limit --log-target=stderr --log-level=error \
    -L "module-native-protocol-unix socket=$work/run/native auth-anonymous=1" \
    -L "module-null-sink sink_name=cues rate=$rate channels=$channels format=s16le norewinds=1" \
    2>"$work/server.log" &
started+=($!)
await --while-running 20 "the sound server" pactl info

# Zeros keep the sink playing, so silence stays in the recording's timeline.
pacat --playback "${stream[@]}" --stream-name=silence /dev/zero &
started+=($!)
await --while-running 20 "the silent stream" sh -c 'pactl list short sink-inputs | grep -q .'
parec --device=cues.monitor "${stream[@]}" >"$work/recording.raw" &
started+=($!)
await --while-running 20 "the recording" test -s "$work/recording.raw"

ln -s "$wavs" "$work/play/wav"
(cd "$work/play" && QT_QPA_PLATFORM=offscreen timeout -k 5 60 "$driver" >"$work/cues.txt") ||
    fail "the driver failed or did not end (status $?)"
sleep 0.5  # the last cue's tail
stop "${started[2]}"

"$python" "$check" "$wavs" "$work/cues.txt" "$work/recording.raw" || fail "the cues were not heard as asked for"
