#!/usr/bin/env bash
# The real program under Xvfb, ended by the desktop while the pupil reads her verdict: a logout
# sends SIGTERM (a closed terminal SIGHUP). The answer is in the results store while the box is
# open, the program then ends as at a normal close (status 0 within 2 s, the store closed: no
# write-ahead log left behind) and the top-10 is whole, with no temporary or lock file left.
# The top-10 and the store live in a class folder named by the user's settings.
# Usage: afbreken.sh <taalpit executable> <taalpit-resultaten executable>
# Exit 77 (skip) only when Xvfb cannot start.
set -u
exe="$1"
rapport="$2"
werk=$(mktemp -d)
pid_app=""; pid_x=""
trap 'kill -9 $pid_app 2>/dev/null; kill $pid_x 2>/dev/null; rm -rf "$werk"' EXIT

for cmd in Xvfb xdotool; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
# A bare X server on a display of its own.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
export TAALPIT_SCHAAL=1
export HOME="$werk/thuis" XDG_CONFIG_HOME="$werk/config" XDG_DATA_HOME="$werk/data" XDG_CACHE_HOME="$werk/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/taalpit"
klas="$werk/klas"
mkdir -p "$klas"
printf '[klas]\nmap=%s\n' "$klas" >"$XDG_CONFIG_HOME/taalpit/taalpit.conf"

fout() { echo "FAIL: $*"; cat "$werk/taalpit.log" 2>/dev/null; exit 1; }
wacht_op_venster() { # title pattern, seconds
    local t=$(( $2 * 10 ))
    for i in $(seq $t); do
        id=$(xdotool search --all --onlyvisible --pid $pid_app --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
klik() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
antwoorden() { "$rapport" --antwoorden --csv --map "$klas" 2>/dev/null | grep -c ';Robin;'; }

# Every line of the bank in the start folder asks a werkwoord.
mkdir -p "$werk/Data"
for i in $(seq 143); do printf 'Wij lopen elke dag naar school.|2|lopen\r\n'; done >"$werk/Data/zinnen1.txt"
cd "$werk"

ronde() { # signal, answers expected in the store afterwards
    "$exe" >"$werk/taalpit.log" 2>&1 &
    pid_app=$!
    id=$(wacht_op_venster "JE NAAM IS" 15) || fout "the name prompt did not appear"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + 20)) $((Y + 20)); sleep 0.3
    xdotool type --delay 30 "Robin"; xdotool key Return; sleep 1
    klik 26 121   # werkwoord
    klik 172 334  # Juist ?
    wacht_op_venster "PRIMA !" 5 >/dev/null || fout "no verdict box"
    sleep 0.3
    n=$(antwoorden)
    echo "SIG$1 round: answers in the store while the verdict box is open: $n (expected $2)"
    [ "$n" -eq "$2" ] || fout "the answer is not in the store while its verdict is shown"
    t0=$(date +%s.%N)
    kill -"$1" $pid_app
    for i in $(seq 50); do kill -0 $pid_app 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid_app 2>/dev/null && fout "the program did not end within 5 s of SIG$1"
    wait $pid_app; rc=$?
    pid_app=""
    duur=$(echo "$(date +%s.%N) - $t0" | bc)
    echo "SIG$1 round: ended after ${duur}s with status $rc"
    [ $rc -eq 0 ] || fout "exit status $rc after SIG$1, not 0 as at a normal close"
    [ "$(echo "$duur < 2" | bc)" -eq 1 ] || fout "ending took ${duur}s"
    [ "$(antwoorden)" -eq "$2" ] || fout "the store does not hold $2 answers after SIG$1"
    [ -e "$klas/resultaten.sqlite-wal" ] && fout "the results store was not closed (its write-ahead log is left)"
    [ "$(grep -c $'\r$' "$klas/scores1.dat")" -eq 10 ] || fout "the top-10 file does not hold ten CR LF records"
    grep -q '^"Robin",1,1'$'\r''$' "$klas/scores1.dat" || fout "the right answer is not in the top-10"
    ls "$klas" | grep -q 'scores1\.dat\.......$' && fout "a temporary file of the top-10 was left"
    [ -e "$klas/scores1.dat.lock" ] && fout "the top-10 lock file was left"
    return 0
}
ronde TERM 1
ronde HUP 2
echo PASS
