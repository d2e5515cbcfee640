#!/usr/bin/env bash
# The real program on a desktop with a window manager (openbox on its own Xvfb), played with the
# keyboard alone: every title is read where the pupil sees it (_NET_WM_NAME), the explanation
# screen and the rolling help are opened and left with Escape, the info screen is closed by the
# window manager, Alt+F4 on the exercise window asks the closing question (Escape and a second
# close leave it standing), "Nee" gives the farewell, and Alt+F4 on the farewell ends the program
# at once with status 0.
# Five answers go to the results store: "Mijn resultaten" shows them and taalpit-resultaten
# prints them.
# Usage: vensterbeheer.sh <taalpit executable> <taalpit-resultaten executable> [screenshot folder]
# Exit 77 (skip) only when Xvfb or openbox cannot start.
set -u
exe="$1"
rapport="$2"
schermen="${3:-}"
werk=$(mktemp -d)
pid_app=""; pid_wm=""; pid_x=""
trap 'kill $pid_app $pid_wm $pid_x 2>/dev/null; rm -rf "$werk"' EXIT

for cmd in Xvfb xdotool xprop openbox import; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
scherm=""
for n in $(seq 141 190); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    scherm=":$n"; break
done
[ -n "$scherm" ] || { echo "SKIP: no free X display"; exit 77; }
Xvfb "$scherm" -screen 0 1280x1024x24 -nolisten tcp >"$werk/xvfb.log" 2>&1 &
pid_x=$!
for i in $(seq 50); do [ -e /tmp/.X11-unix/X${scherm#:} ] && break; sleep 0.1; done
[ -e /tmp/.X11-unix/X${scherm#:} ] || { echo "SKIP: Xvfb could not start"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
openbox --sm-disable >"$werk/openbox.log" 2>&1 &
pid_wm=$!
for i in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "SKIP: openbox could not start"; exit 77; }

fout() { echo "FAIL: $*"; [ -n "$schermen" ] && import -window root "$schermen/wm-fout.png" 2>/dev/null; cat "$werk/taalpit.log"; exit 1; }
foto() { [ -n "$schermen" ] && import -window root "$schermen/wm-$1.png" 2>/dev/null; return 0; }
# The title the window system shows, exactly.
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
toets() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
actief_titel() { titel "$(xdotool getactivewindow 2>/dev/null)"; }

mkdir -p "$werk/Data"
for i in $(seq 143); do
    printf "Wij lopen elke dag naar school.|2|lopen|'lopen' zegt wat wij doen: ik loop, wij lopen.\r\n"
done >"$werk/Data/zinnen1.txt"
cd "$werk"
HOME="$werk" "$exe" >"$werk/taalpit.log" 2>&1 &
pid_app=$!

id=$(wacht_op_titel "JE NAAM IS ..." 15) || fout "no name prompt titled exactly \"JE NAAM IS ...\""
echo "title ok: JE NAAM IS ..."
xdotool windowactivate --sync $id 2>/dev/null; sleep 0.3
xdotool type --delay 30 "Robin"; toets Return

# The exercise window: its title scrolls, always a turn of 30 blanks and "  TAALPIT".
oef=""
for i in $(seq 50); do
    for id in $(xdotool search --onlyvisible --pid $pid_app --name 'TAALPIT' 2>/dev/null); do
        t=$(titel $id); rond="$(printf '%32s' '')TAALPIT"
        [ ${#t} -eq 39 ] && case "$rond$rond" in *"$t"*) oef=$id ;; esac
    done
    [ -n "$oef" ] && break
    sleep 0.1
done
[ -n "$oef" ] || fout "the exercise window's title is not a turn of the scrolling \"  TAALPIT\": '$(titel $id)'"
echo "title ok: scrolling TAALPIT"
sleep 1; foto oefening

# Keyboard only: Space picks "werkwoord" (focus starts at the choices), Tab reaches "Juist ?".
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
toets space; toets Tab; toets space
id=$(wacht_op_titel "PRIMA !" 5) || fout "no verdict titled exactly \"PRIMA !\""
echo "title ok: PRIMA !"
sleep 0.5; foto oordeel
toets Return
[ -z "$(wacht_op_titel 'PRIMA !' 1)" ] || fout "the verdict did not close on Return"

# Four more: back into the choices with Shift+Tab, "werkwoord" twice right, then two wrong
# (down to "lidwoord").
for keuze in space space "Down space" "Down space"; do
    toets shift+Tab; toets $keuze; toets Tab; toets space
    id=$(wacht_op_titel "PRIMA !" 3 || wacht_op_titel "OEPS !" 3) || fout "no verdict"
    toets Return
done

# "Mijn resultaten" (Tab from "Juist ?": Help, then the picture): the pupil's bars.
toets Tab; toets Tab; toets space
res=$(wacht_op_titel "Mijn resultaten" 5) || fout "no window titled \"Mijn resultaten\""
echo "title ok: Mijn resultaten"
sleep 0.5; foto resultaten
import -window root "$werk/res.png"
eval "$(xdotool getwindowgeometry --shell $res)"
kleuren=$(convert "$werk/res.png" -crop ${WIDTH}x${HEIGHT}+$X+$Y +repage -colors 16 -unique-colors txt: | wc -l)
[ "$kleuren" -gt 6 ] || fout "the results window looks empty ($kleuren colours)"
toets Escape
[ -z "$(wacht_op_titel 'Mijn resultaten' 1)" ] || fout "Escape did not close \"Mijn resultaten\""
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
toets shift+Tab; toets shift+Tab

# "Help" (the explanation screen): at the left edge, and Escape closes it.
toets Tab; toets space
sleep 1
uitleg=$(xdotool getactivewindow)
[ -z "$(actief_titel | tr -d ' ')" ] || fout "the explanation screen's title is '$(actief_titel)', not blank"
eval "$(xdotool getwindowgeometry --shell $uitleg)"
echo "explanation screen at x=$X y=$Y"
[ "$X" -le 8 ] || fout "the explanation screen is not at the left edge (x=$X)"
[ "$Y" -gt 40 ] || fout "the explanation screen is pinned to the top (y=$Y)"
foto uitleg
toets Escape
[ "$(xdotool getactivewindow)" != "$uitleg" ] || fout "Escape did not close the explanation screen"

# The rolling help from the toolbar (Tab: results, info, music, chooser, help): Escape closes it.
toets Tab; toets Tab; toets Tab; toets Tab; toets Tab; toets space
hulp=$(wacht_op_titel "   UITLEG  BIJ  TAALPIT" 5) || fout "no rolling help titled exactly \"   UITLEG  BIJ  TAALPIT\""
echo "title ok: rolling help"
sleep 1.5; foto hulp
xdotool windowactivate --sync $hulp 2>/dev/null; sleep 0.2
toets Escape
[ -z "$(wacht_op_titel '   UITLEG  BIJ  TAALPIT' 1)" ] || fout "Escape did not close the rolling help"

# The info screen, closed by the window manager: the exercise window comes back.
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
info=""
xdotool search --onlyvisible --pid $pid_app --name '' >/dev/null
toets shift+Tab; toets shift+Tab; toets shift+Tab; toets space
info=$(wacht_op_titel "   MELDAK - Uw partner in educatieve software" 5) || fout "no info screen with its exact title"
echo "title ok: info screen"
foto info
xdotool windowactivate --sync $info 2>/dev/null; sleep 0.3
toets alt+F4
sleep 1
xdotool search --onlyvisible --pid $pid_app --name 'TAALPIT' | grep -qx "$oef" || fout "the exercise window did not come back after closing the info screen"

# Alt+F4 on the exercise window asks the closing question.
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
toets alt+F4
vraag=$(wacht_op_titel "EINDE VAN 'TAALPIT'." 5) || fout "Alt+F4 on the exercise window gave no closing question"
echo "title ok: EINDE VAN 'TAALPIT'."
foto vraag
# Neither Escape nor another close answers it.
xdotool windowactivate --sync $vraag 2>/dev/null; sleep 0.2
toets Escape
toets alt+F4
sleep 0.5
[ -n "$(wacht_op_titel "EINDE VAN 'TAALPIT'." 1)" ] || fout "Escape or Alt+F4 answered the closing question"
kill -0 $pid_app 2>/dev/null || fout "the program ended on Escape"
# "Nee": Tab from the default "Ja", then Space.
toets Tab; toets space
einde=$(wacht_op_titel "  TAALPIT" 5) || fout "no farewell window titled exactly \"  TAALPIT\""
echo "title ok: farewell"
foto einde
xdotool windowactivate --sync $einde 2>/dev/null
t0=$(date +%s.%N)
xdotool key --clearmodifiers alt+F4
for i in $(seq 20); do kill -0 $pid_app 2>/dev/null || break; sleep 0.1; done
kill -0 $pid_app 2>/dev/null && fout "the program still runs 2 s after the farewell was closed"
wait $pid_app; rc=$?
echo "ended $(echo "$(date +%s.%N) - $t0" | bc)s after Alt+F4 on the farewell, exit status $rc"
[ $rc -eq 0 ] || fout "exit status $rc"

# The five answers, as the teacher's report tool prints them.
HOME="$werk" "$rapport" --antwoorden --csv >"$werk/antwoorden.csv" || fout "taalpit-resultaten failed"
cat "$werk/antwoorden.csv"
[ "$(grep -c 'Robin' "$werk/antwoorden.csv")" -eq 5 ] || fout "taalpit-resultaten does not print the five answers"
echo PASS
