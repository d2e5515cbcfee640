#!/usr/bin/env bash
# Plays a short game with the real program under Xvfb, the way a pupil would: waits for the
# name prompt, types a name, picks a word type, presses "Juist ?", closes the verdict, then
# closes the program with the top-10 and checks the top-10 file it leaves.
# Usage: speel.sh <taalpit executable> <expected score file> [screenshot folder]
# Exit 77 (skip) only when Xvfb cannot start.
set -u
exe="$1"
scorebestand="$2"
schermen="${3:-}"
werk=$(mktemp -d)
trap 'kill $pid_app 2>/dev/null; kill $pid_x 2>/dev/null; rm -rf "$werk"' EXIT
pid_app=""

for cmd in Xvfb xdotool import; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done

# A bare X server on a display of its own.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
# The clicks below go to the classic design places, at the top left.
export TAALPIT_SCHAAL=1

fout() { echo "FAIL: $*"; [ -n "$schermen" ] && import -window root "$schermen/fout.png" 2>/dev/null; exit 1; }
wacht_op_venster() { # title pattern, seconds
    local t=$(( $2 * 10 ))
    for i in $(seq $t); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
klik() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
foto() { [ -n "$schermen" ] && import -window root "$schermen/$1.png" 2>/dev/null; return 0; }

# Start from another folder than the program's own. Its own short-sentence bank there is found
# first; every line asks a werkwoord, so the scripted answer is right.
mkdir -p "$werk/Data"
for i in $(seq 143); do printf 'Wij lopen elke dag naar school.|2|lopen\r\n'; done >"$werk/Data/zinnen1.txt"
rm -f "$scorebestand"
cd "$werk"
start=$(date +%s.%N)
"$exe" >"$werk/taalpit.log" 2>&1 &
pid_app=$!

sleep 1
foto splash
id=$(wacht_op_venster "JE NAAM IS" 15) || fout "the name prompt did not appear"
na=$(echo "$(date +%s.%N) - $start" | bc)
echo "name prompt after ${na}s"
foto naam
# Without a window manager the pointer decides the keyboard focus.
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + 20)) $((Y + 20))
sleep 0.3
xdotool type --delay 30 "Robin"
xdotool key Return
sleep 1
foto oefening

# The exercise window shows a sentence: dark red text in the sentence row.
import -window root "$werk/scherm.png"
rood=$(convert "$werk/scherm.png" -crop 780x24+16+40 +repage -fill black +opaque "rgb(192,0,0)" \
       -fill white -opaque "rgb(192,0,0)" -format "%[fx:mean*w*h]" info:)
echo "sentence pixels: $rood"
[ "${rood%.*}" -gt 200 ] || fout "no sentence on the exercise window"

# The owl moves: its area differs between two moments (frames last 80 ms to 1.8 s).
import -window root -crop 105x180+16+304 +repage "$werk/uil0.png"
bewogen=0
for i in $(seq 12); do
    sleep 0.4
    import -window root -crop 105x180+16+304 +repage "$werk/uil1.png"
    verschil=$(compare -metric AE "$werk/uil0.png" "$werk/uil1.png" null: 2>&1 | cut -d' ' -f1)
    if [ "${verschil%.*}" -gt 50 ] 2>/dev/null; then bewogen=1; break; fi
done
[ $bewogen -eq 1 ] || fout "the owl does not move"
echo "owl moved ($verschil pixels differ)"

# Pick "werkwoord" and press "Juist ?" (design places at 96 DPI, window at the top left).
klik 26 121
klik 172 334
id=$(wacht_op_venster "PRIMA !" 5) || fout "no verdict box \"PRIMA !\" for the right answer"
foto oordeel
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + 20)) $((Y + 20))
sleep 0.3
xdotool key Return
sleep 1

[ -f "$scorebestand" ] || fout "no top-10 file at $scorebestand"
head -1 "$scorebestand" | grep -q '^"Robin",1,1'$'\r''$' || fout "the right answer did not enter the top-10 as \"Robin\",1,1"
[ "$(grep -c $'\r$' "$scorebestand")" -eq 10 ] || fout "the top-10 file does not hold ten CR LF records"

# Close: Yes to the top-10, then "Sluiten", then the farewell ends the program.
klik 285 525
id=$(wacht_op_venster "EINDE VAN" 5) || fout "no closing question"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + 20)) $((Y + 20))
sleep 0.3
xdotool key Return
id=$(wacht_op_venster "DE  TOP  10" 5) || fout "no top-10 window"
sleep 0.5
foto toptien
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + 20)) $((Y + 20))
sleep 0.3
xdotool key Return
t0=$(date +%s.%N)
sleep 1
foto einde
for i in $(seq 80); do
    kill -0 $pid_app 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid_app 2>/dev/null && fout "the program did not end after the farewell"
wait $pid_app
rc=$?
duur=$(echo "$(date +%s.%N) - $t0" | bc)
echo "ended ${duur}s after the farewell opened, exit status $rc"
[ $rc -eq 0 ] || { cat "$werk/taalpit.log"; fout "exit status $rc"; }
echo "top-10 file:"; cat "$scorebestand"
echo "PASS"
