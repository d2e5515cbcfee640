#!/usr/bin/env bash
# The real program under a window manager (openbox on its own Xvfb), played with the keyboard
# alone and no pointer event at all: the name, three answers with a number key and Return, the
# explanation screen read word type by word type with Tab, the rolling help left with Escape, and
# the way out with the keyboard (the closing question, the top-10 left with Escape, the farewell
# ending the program). The layout factor is the one the program chooses for the screen.
# Usage: toetsenbord.sh <taalpit executable> <score file it writes> [screenshot folder]
#                       [screen size, default 1280x1024] [QT_SCALE_FACTOR, default 1]
# Exit 77 (skip) only when Xvfb or openbox cannot start.
set -u
exe="$1"
scorebestand="$2"
schermen="${3:-}"
maat="${4:-1280x1024}"
qtschaal="${5:-1}"
werk=$(mktemp -d)
pid_app=""; pid_wm=""; pid_x=""
trap 'kill $pid_app $pid_wm $pid_x 2>/dev/null; rm -rf "$werk"' EXIT

for cmd in Xvfb xdotool xprop openbox import convert; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
# A bare X server on a display of its own.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb ${maat}x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM TAALPIT_SCHAAL
start_openbox || { echo "SKIP: openbox could not start"; exit 77; }

fout() { echo "FAIL: $*"; [ -n "$schermen" ] && import -window root "$schermen/tb-fout.png" 2>/dev/null; cat "$werk/taalpit.log"; exit 1; }
foto() { [ -n "$schermen" ] && import -window root "$schermen/tb-$1.png" 2>/dev/null; return 0; }
titel() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# The window whose title is exactly $1 (waits up to $2 seconds).
wacht_op_titel() {
    local t=$(( $2 * 10 ))
    for i in $(seq $t); do
        for id in $(xdotool search --onlyvisible --pid $pid_app --name '' 2>/dev/null); do
            [ "$(titel $id)" = "$1" ] && { echo $id; return 0; }
        done
        sleep 0.1
    done
    return 1
}
weg() { # the window titled exactly $1 is gone within 2 seconds
    for i in $(seq 20); do [ -z "$(wacht_op_titel "$1" 0)" ] && return 0; sleep 0.1; done
    return 1
}
toets() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# Pixels of the explanation text (dark blue on light yellow) in the active window.
uitlegInkt() {
    import -window "$(xdotool getactivewindow)" "$werk/uitleg.png" 2>/dev/null
    convert "$werk/uitleg.png" -fill black +opaque "rgb(0,0,192)" -fill white -opaque "rgb(0,0,192)" \
        -format "%[fx:mean*w*h]" info: | cut -d. -f1
}

# Every line asks "vaak", a bijwoord: the fourth choice on the screen, key 4.
mkdir -p "$werk/Data"
for i in $(seq 143); do
    printf "Wij spelen vaak in het park.|5|vaak|'vaak' zegt hoe dikwijls wij spelen.\r\n"
done >"$werk/Data/zinnen1.txt"
rm -f "$scorebestand"
naam="Toets$$"
cd "$werk"
HOME="$werk" QT_SCALE_FACTOR="$qtschaal" "$exe" >"$werk/taalpit.log" 2>&1 &
pid_app=$!

id=$(wacht_op_titel "JE NAAM IS ..." 15) || fout "no name prompt"
xdotool windowactivate --sync $id 2>/dev/null; sleep 0.3
xdotool type --delay 30 "$naam"; toets Return

oef=""
for i in $(seq 50); do
    oef=$(xdotool search --onlyvisible --pid $pid_app --name 'TAALPIT' 2>/dev/null | head -1)
    [ -n "$oef" ] && break
    sleep 0.1
done
[ -n "$oef" ] || fout "no exercise window"
eval "$(xdotool getwindowgeometry --shell $oef)"
echo "exercise window ${WIDTH}x${HEIGHT} on a ${maat} screen at QT_SCALE_FACTOR=$qtschaal"
xdotool windowactivate --sync $oef 2>/dev/null; sleep 1
foto oefening

# Three answers: the number key picks "bijwoord", Return presses "Juist ?", Return closes the verdict.
for beurt in 1 2 3; do
    toets 4; toets Return
    oordeel=$(wacht_op_titel "PRIMA !" 5) || fout "answer $beurt: no verdict \"PRIMA !\" after key 4 and Return"
    [ $beurt -eq 1 ] && { sleep 0.5; foto oordeel; }
    toets Return
    weg "PRIMA !" || fout "answer $beurt: the verdict did not close on Return"
done
echo "three answers given with key 4 and Return"

# The explanation screen ("Help", after "Juist ?"): it opens with an empty text; Tab reaches the
# word types one by one and each shows its explanation.
toets Tab; toets space
sleep 1
uitleg=$(xdotool getactivewindow)
[ "$uitleg" != "$oef" ] || fout "the explanation screen did not open"
leeg=$(uitlegInkt)
toets Tab
eerste=$(uitlegInkt)
cp "$werk/uitleg.png" "$werk/uitleg1.png"
toets Tab
tweede=$(uitlegInkt)
echo "explanation text pixels: $leeg at opening, $eerste on the first word type, $tweede on the second"
[ "$eerste" -gt $((leeg + 2000)) ] || fout "Tab to the first word type showed no explanation"
verschil=$(compare -metric AE "$werk/uitleg1.png" "$werk/uitleg.png" null: 2>&1 | cut -d' ' -f1)
[ "${verschil%.*}" -gt 1000 ] || fout "Tab to the second word type did not change the explanation"
toets Down; toets Down
foto uitleg
toets Escape
[ "$(xdotool getactivewindow)" != "$uitleg" ] || fout "Escape did not close the explanation screen"

# The rolling help from the toolbar (Tab: results, info, music, chooser, help), left by Escape.
toets Tab; toets Tab; toets Tab; toets Tab; toets Tab; toets space
hulp=$(wacht_op_titel "   UITLEG  BIJ  TAALPIT" 5) || fout "the help picture did not open the rolling help"
sleep 1; foto hulp
toets Escape
weg "   UITLEG  BIJ  TAALPIT" || fout "Escape did not close the rolling help"
echo "rolling help closed by Escape"

# The way out: Tab to the close picture, Space, "Ja" (Return), the top-10, Escape, the farewell.
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
toets Tab; toets Tab; toets space
wacht_op_titel "EINDE VAN 'TAALPIT'." 5 >/dev/null || fout "the close picture asked no closing question"
toets Return
wacht_op_titel "  TAALPIT  -  DE  TOP  10" 5 >/dev/null || fout "\"Ja\" showed no top-10"
sleep 0.5; foto toptien
toets Escape
wacht_op_titel "  TAALPIT" 5 >/dev/null || fout "Escape on the top-10 did not lead on to the farewell"
sleep 0.5; foto einde
for i in $(seq 60); do kill -0 $pid_app 2>/dev/null || break; sleep 0.1; done
kill -0 $pid_app 2>/dev/null && fout "the program still runs 6 s after the farewell opened"
wait $pid_app; rc=$?
[ $rc -eq 0 ] || fout "exit status $rc"
grep -q "^\"$naam\",3,1"$'\r'"\$" "$scorebestand" || fout "the three right answers did not reach the top-10 as \"$naam\",3,1"
echo "top-10 holds \"$naam\",3,1; ended with status 0"
echo PASS
