#!/usr/bin/env bash
# The real program started again and again with music and verdict sounds through a private
# PulseAudio server, under a window manager (openbox on its own Xvfb), while busy processes load
# the machine. Each round: start, the name, a few answers with a number key and Return (each plays
# a verdict sound to its end, then Return closes the verdict), then the program is killed. A round
# fails when the program died before that, by a signal or otherwise; a crash shows the backtrace of
# its core dump when gdb is there.
# Usage: starts_geluid.sh <taalpit executable> [rounds, default 3] [answers per round, default 3]
# TAALPIT_STRESS_LAST busy processes beside it (default 2).
# Exit 77 (skip) only when Xvfb, openbox or PulseAudio cannot start here.
set -u
exe=$(realpath "$1")
rondes="${2:-3}"
antwoorden="${3:-3}"
last=${TAALPIT_STRESS_LAST:-2}

for cmd in Xvfb xdotool xprop openbox pulseaudio; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done

werk=$(mktemp -d)
pid_app=""
pid_wm=""
pid_x=""
lasten=()
opruimen() {
    [ -n "$pid_app" ] && kill -9 "$pid_app" 2>/dev/null
    for p in "${lasten[@]}" $pid_wm $pid_x; do kill "$p" 2>/dev/null; done
    [ -f "$werk/run/pulse/pid" ] && kill "$(cat "$werk/run/pulse/pid")" 2>/dev/null
    rm -rf "$werk"
}
trap opruimen EXIT

export XDG_RUNTIME_DIR=$werk/run
export HOME=$werk/thuis
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$werk/kern"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
. "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"
start_pulse || pulse_skip

# A bare X server on a display of its own.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
start_openbox || { echo "SKIP: openbox could not start"; exit 77; }

titel() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# The window of the program whose title is one of the given ones (waits up to $1 seconds).
wacht_op_titel() {
    local t=$(($1 * 10))
    shift
    for _ in $(seq $t); do
        kill -0 "$pid_app" 2>/dev/null || return 1
        for id in $(xdotool search --onlyvisible --pid "$pid_app" --name '' 2>/dev/null); do
            local naam
            naam=$(titel "$id")
            for gezocht in "$@"; do
                [ "$naam" = "$gezocht" ] && { echo "$id"; return 0; }
            done
        done
        sleep 0.1
    done
    return 1
}
toets() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

ulimit -c unlimited 2>/dev/null
for _ in $(seq "$last"); do
    (while :; do :; done) &
    lasten+=($!)
done

# One round; leaves what went wrong in $uitleg. Returns 0 when the program lived to the end.
ronde() {
    local id
    uitleg=""
    cd "$werk/kern"
    "$exe" >"$werk/taalpit.log" 2>&1 &
    pid_app=$!
    id=$(wacht_op_titel 30 "JE NAAM IS ...") || { uitleg="no name prompt"; return 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null
    sleep 0.3
    xdotool type --delay 20 "Robin"
    toets Return
    id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid_app" --name 'TAALPIT' 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { uitleg="no exercise window"; return 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null
    sleep 0.5
    local beurt
    for beurt in $(seq "$antwoorden"); do
        toets 4
        toets Return
        # The verdict box comes after the sound has been played to its end.
        id=$(wacht_op_titel 10 "PRIMA !" "OEPS !") || { uitleg="answer $beurt: no verdict"; return 1; }
        sleep 0.2
        toets Return
    done
    sleep 0.3
    kill -0 "$pid_app" 2>/dev/null || { uitleg="the program ended by itself"; return 1; }
    return 0
}

goed=0
crashes=0
begin=$(date +%s)
for r in $(seq "$rondes"); do
    if ronde; then
        goed=$((goed + 1))
        kill -9 "$pid_app" 2>/dev/null
        wait "$pid_app" 2>/dev/null
    else
        if kill -0 "$pid_app" 2>/dev/null; then
            kill -9 "$pid_app" 2>/dev/null
            wait "$pid_app" 2>/dev/null
            echo "round $r: $uitleg"
        else
            wait "$pid_app"
            rc=$?
            [ $rc -gt 128 ] && crashes=$((crashes + 1))
            echo "round $r: $uitleg; the program ended with status $rc"
            tail -5 "$werk/taalpit.log"
            kern=$(ls -t "$werk"/kern/core* 2>/dev/null | head -1)
            if [ -n "$kern" ] && command -v gdb >/dev/null && [ $crashes -le 3 ]; then
                gdb -batch -q -ex "thread apply all bt 25" "$exe" "$kern" 2>/dev/null | grep -v "^\[New LWP" | head -120
            fi
        fi
        rm -f "$werk"/kern/core*
    fi
    pid_app=""
    sleep 0.3
done
echo "$goed of $rondes starts lived to the end ($antwoorden answers each) in $(($(date +%s) - begin)) s, $crashes crashes, with $last busy processes beside them"
[ $goed -eq "$rondes" ] || { echo "FAIL"; exit 1; }
echo "PASS"
