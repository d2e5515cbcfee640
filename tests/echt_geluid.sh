#!/usr/bin/env bash
# Real sound: starts a private PulseAudio server with a null sink, plays through it, records the
# sink's monitor meanwhile and checks the recording. What is played:
#   geluid    the right-answer sound and a few seconds of music (the default)
#   blokkade  music while the thread that drives the player is blocked for a second: no gap
#   pauze     music, then a pause: silent within 300 ms (the helper records and times it itself)
#   herstart  a verdict sound, then the server is stopped (plays return at once) and started again:
#             a verdict sound is heard again
#   herstart_muziek  the same while music plays
#   herstart_alleen_muziek  music only, no verdict sound: the music is heard again after the restart
#   opname    a short tune four times, at a first start (recorded in its first pass) and a later
#             one (from the recording): no gap, no click where passes turn, heard at once
#   kurk      music, paused, played again on a server that suspends an idle sink after a second:
#             the paused stream is corked and the sink sleeps; the music is heard again
# Exits 77 (skipped) only when the sound server cannot be started here.
#   echt_geluid.sh <taalpit_echt_geluid> <datamap> [geluid|blokkade|pauze|kurk|herstart...]
set -u
helper=$1
data=$2
wat=${3:-geluid}

if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
    echo "SKIP: pulseaudio or parec is not installed"
    exit 77
fi

werk=$(mktemp -d)
export XDG_RUNTIME_DIR=$werk/run
export HOME=$werk/thuis
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
opname_pid=""

opruimen() {
    [ -n "$opname_pid" ] && kill "$opname_pid" 2>/dev/null
    if [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
        kill "$(cat "$XDG_RUNTIME_DIR/pulse/pid")" 2>/dev/null
    fi
    rm -rf "$werk"
}
trap opruimen EXIT

. "$(dirname "${BASH_SOURCE[0]}")/e2e/pulse.sh"
start_server() { start_pulse || pulse_skip; }
start_server

if [ "$wat" = herstart ] || [ "$wat" = herstart_muziek ] || [ "$wat" = herstart_alleen_muziek ]; then
    mkdir "$werk/map"
    extra=""
    [ "$wat" = herstart_muziek ] && extra=muziek
    [ "$wat" = herstart_alleen_muziek ] && extra=muziek-alleen
    "$helper" herstart "$data" "$werk/map" $extra &
    helper_pid=$!
    wacht_op() { # file, seconds
        for _ in $(seq $(($2 * 10))); do
            [ -e "$werk/map/$1" ] && return 0
            kill -0 $helper_pid 2>/dev/null || return 1
            sleep 0.1
        done
        return 1
    }
    wacht_op gespeeld 30 || { echo "FAIL: the first sound did not end"; exit 1; }
    server_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
    kill "$server_pid"
    for _ in $(seq 50); do
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    touch "$werk/map/weg"
    wacht_op stil 30 || { echo "FAIL: plays without a server did not end"; exit 1; }
    start_server
    parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$werk/opname.raw" &
    opname_pid=$!
    sleep 0.5
    touch "$werk/map/terug"
    wait $helper_pid
    speel_uitkomst=$?
    sleep 0.5
    kill -INT "$opname_pid"
    wait "$opname_pid" 2>/dev/null
    opname_pid=""
    [ "$speel_uitkomst" -eq 0 ] || { echo "FAIL: the helper ended with status $speel_uitkomst"; exit 1; }
    "$helper" gehoord "$werk/opname.raw"
    exit $?
fi

if [ "$wat" = opname ]; then
    # The helper records itself; both starts share this test's cache folder (under $HOME).
    tune=$(dirname "${BASH_SOURCE[0]}")/fixtures/muziek/rondje.mid
    "$helper" opname "$tune" eerste || exit 1
    "$helper" opname "$tune" later
    exit $?
fi

if [ "$wat" = kurk ]; then
    pactl load-module module-suspend-on-idle timeout=1 >/dev/null || { echo "FAIL: module-suspend-on-idle"; exit 1; }
    "$helper" kurk "$data"
    exit $?
fi

if [ "$wat" = pauze ]; then
    "$helper" pauze "$data"
    exit $?
fi

parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$werk/opname.raw" &
opname_pid=$!
sleep 0.5

if [ "$wat" = blokkade ]; then
    "$helper" blokkeer "$data"
else
    "$helper" speel "$data"
fi
speel_uitkomst=$?
sleep 1
kill -INT "$opname_pid"
wait "$opname_pid" 2>/dev/null
opname_pid=""

if [ "$speel_uitkomst" -ne 0 ]; then
    echo "FAIL: playing did not work"
    exit 1
fi
if [ "$wat" = blokkade ]; then
    "$helper" gaten "$werk/opname.raw"
else
    "$helper" meet "$werk/opname.raw"
fi
