#!/usr/bin/env bash
# The program ends cleanly after the farewell while music plays through a real sound server, also
# when it was held up just before the end. Each round starts the real program under Xvfb with a
# private PulseAudio server, types a name, clicks the close picture, answers "Nee" to the top-10
# question, and stops the process for 0.6 s about 3 s after the farewell opened, so that the
# farewell timer and the music's overdue feeding meet in the same turn of the event loop. Every
# round must end with exit status 0, none by a signal.
# Usage: afscheid_geluid.sh <taalpit executable> [rounds]
# Exit 77 (skip) only when Xvfb or PulseAudio cannot start here.
set -u
exe="$1"
rondes="${2:-20}"

for cmd in Xvfb xdotool pulseaudio pactl; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done

werk=$(mktemp -d)
pid_app=""
pid_x=""
opruimen() {
    [ -n "$pid_app" ] && kill -CONT "$pid_app" 2>/dev/null && kill "$pid_app" 2>/dev/null
    [ -n "$pid_x" ] && kill "$pid_x" 2>/dev/null
    [ -f "$werk/run/pulse/pid" ] && kill "$(cat "$werk/run/pulse/pid")" 2>/dev/null
    rm -rf "$werk"
}
trap opruimen EXIT

# A private sound server with a null sink, so the music really streams and nothing is heard.
export XDG_RUNTIME_DIR=$werk/run
export HOME=$werk/thuis
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
. "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"
start_pulse || pulse_skip

# A bare X server on a free display.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
export TAALPIT_SCHAAL=1 # the classic layout, where the close picture lies at its design place

wacht_op_venster() { # title pattern, seconds
    local id
    for _ in $(seq $(($2 * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Without a window manager the pointer decides the keyboard focus.
wijs_aan() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 20)) $((Y + 20))
    sleep 0.3
}
muziek_speelt() { # the program has a stream open on the sound server
    pactl list short sink-inputs 2>/dev/null | grep -q .
}

# One round; leaves what happened in $uitleg and returns 0 for a clean exit, 1 for a flow failure,
# and the program's exit status otherwise.
ronde() {
    local log=$1 id
    uitleg=""
    cd "$werk"
    "$exe" >"$log" 2>&1 &
    pid_app=$!
    id=$(wacht_op_venster "JE NAAM IS" 20) || { uitleg="the name prompt did not appear; "; return 1; }
    wijs_aan "$id"
    xdotool type --delay 20 "Robin"
    xdotool key Return
    sleep 1
    muziek_speelt || { uitleg="no music stream on the sound server; "; return 1; }
    # The close picture "AFSLUITEN" of the toolbar (design place 3960,7560 twips, 630 wide).
    xdotool mousemove 285 525 click 1
    id=$(wacht_op_venster "EINDE VAN" 5) || { uitleg="no closing question; "; return 1; }
    wijs_aan "$id"
    # "Nee" (its mnemonic, N in Dutch and English): straight to the farewell, which ends the program
    # 3500 ms after it opens.
    xdotool key alt+n
    local open=$(date +%s.%N)
    sleep 0.2
    xdotool search --onlyvisible --name "EINDE VAN" >/dev/null 2>&1 && { uitleg="\"Nee\" did not answer the question; "; return 1; }
    sleep 2.8
    kill -STOP "$pid_app"
    sleep 0.6
    kill -CONT "$pid_app"
    for _ in $(seq 100); do
        kill -0 "$pid_app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid_app" 2>/dev/null; then
        uitleg="the program did not end after the farewell; "
        kill "$pid_app"
        wait "$pid_app" 2>/dev/null
        pid_app=""
        return 1
    fi
    wait "$pid_app"
    local rc=$?
    pid_app=""
    uitleg=$(printf 'ended %.1fs after the farewell opened, ' "$(echo "$(date +%s.%N) - $open" | bc)")
    return $rc
}

goed=0
signalen=0
for r in $(seq "$rondes"); do
    ronde "$werk/taalpit$r.log"
    rc=$?
    if [ -n "$pid_app" ]; then # a round that failed before the end leaves the program running
        kill -CONT "$pid_app" 2>/dev/null
        kill "$pid_app" 2>/dev/null
        wait "$pid_app" 2>/dev/null
        pid_app=""
    fi
    if [ $rc -eq 0 ]; then
        goed=$((goed + 1))
        echo "round $r: ${uitleg}exit status 0"
    elif [ $rc -gt 128 ]; then
        signalen=$((signalen + 1))
        echo "round $r: ${uitleg}killed by signal $((rc - 128))"
        grep -m3 -i "assert\|abort" "$werk/taalpit$r.log"
    else
        echo "round $r: ${uitleg}exit status $rc"
        tail -5 "$werk/taalpit$r.log"
    fi
    # Let the X server forget the windows of the round before the next one starts.
    sleep 0.3
done
echo "$goed of $rondes rounds ended with status 0, $signalen by a signal"
[ $goed -eq "$rondes" ] || { echo "FAIL"; exit 1; }
echo "PASS"
