#!/usr/bin/env bash
# Stress of the sound layers through a private PulseAudio server while the machine is loaded: one
# process plays many verdict sounds while music plays, then many short processes each start music,
# play two verdict sounds and end. Every process must end with status 0; a crash is reported with
# the backtrace of its core dump (when gdb is there).
#   geluid_stress.sh <taalpit_geluid_stress> <datamap>
# Sizes (environment): TAALPIT_STRESS_GELUIDEN verdict sounds (default 150), TAALPIT_STRESS_STARTS
# starts (default 8), TAALPIT_STRESS_LAST busy processes beside it (default 2).
# Exits 77 (skipped) only when the sound server cannot be started here.
set -u
helper=$(realpath "$1")
data=$(realpath "$2")
geluiden=${TAALPIT_STRESS_GELUIDEN:-150}
starts=${TAALPIT_STRESS_STARTS:-8}
last=${TAALPIT_STRESS_LAST:-2}

if ! command -v pulseaudio >/dev/null; then
    echo "SKIP: pulseaudio is not installed"
    exit 77
fi

werk=$(mktemp -d)
export XDG_RUNTIME_DIR=$werk/run
export HOME=$werk/thuis
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$werk/kern"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
lasten=()

opruimen() {
    for p in "${lasten[@]}"; do kill "$p" 2>/dev/null; done
    if [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
        kill "$(cat "$XDG_RUNTIME_DIR/pulse/pid")" 2>/dev/null
    fi
    rm -rf "$werk"
}
trap opruimen EXIT

. "$(dirname "${BASH_SOURCE[0]}")/e2e/pulse.sh"
start_pulse || pulse_skip

# Core dumps land in the current folder (the kernel's default pattern); keep them there.
ulimit -c unlimited 2>/dev/null
cd "$werk/kern"

for _ in $(seq "$last"); do
    (while :; do :; done) &
    lasten+=($!)
done

crashes=0
mislukt=0
# One run of the helper; counts a signal as a crash and shows where it happened.
draai() {
    local log=$1
    shift
    "$helper" "$@" >"$log" 2>&1
    local rc=$?
    if [ $rc -gt 128 ]; then
        crashes=$((crashes + 1))
        echo "CRASH: '$*' ended by signal $((rc - 128))"
        tail -5 "$log"
        local kern
        kern=$(ls -t core* 2>/dev/null | head -1)
        if [ -n "$kern" ] && command -v gdb >/dev/null && [ $crashes -le 3 ]; then
            gdb -batch -q -ex "thread apply all bt 25" "$helper" "$kern" 2>/dev/null | grep -v "^\[New LWP" | head -120
        fi
        rm -f core*
    elif [ $rc -ne 0 ]; then
        mislukt=$((mislukt + 1))
        echo "FAIL: '$*' ended with status $rc"
        tail -5 "$log"
    fi
    return $rc
}

begin=$(date +%s.%N)
draai "$werk/effecten.log" effecten "$data" "$geluiden"
grep -v "^[0-9]* geluiden in" "$werk/effecten.log" | tail -3
midden=$(date +%s.%N)
for i in $(seq "$starts"); do
    draai "$werk/start$i.log" start "$data"
done
eind=$(date +%s.%N)

printf '%s verdict sounds in %.1f s, %s starts in %.1f s, with %s busy processes beside them\n' \
    "$geluiden" "$(echo "$midden - $begin" | bc)" "$starts" "$(echo "$eind - $midden" | bc)" "$last"
echo "$crashes crashes, $mislukt other failures"
[ $crashes -eq 0 ] && [ $mislukt -eq 0 ] || { echo "FAIL"; exit 1; }
echo "PASS"
