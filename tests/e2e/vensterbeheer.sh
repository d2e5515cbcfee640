#!/usr/bin/env bash
# The real program on a desktop with a window manager (openbox on its own Xvfb), played with the
# keyboard alone: every title is read where the pupil sees it (_NET_WM_NAME), the explanation
# screen and the rolling help are opened and left with Escape, the info screen is closed by the
# window manager, Alt+F4 on the exercise window asks the closing question (Escape and a second
# close leave it standing), "Ja" gives the top-10 and its "Sluiten" the farewell, and Alt+F4 on
# the farewell ends the program at once with status 0.
# The exercise, info, rolling help, top-10 and farewell windows ask for a title bar without window
# menu and without minimise, maximise or close buttons (their _MOTIF_WM_HINTS); openbox honours
# the part it can (no maximising), and the exercise window, minimised by the window manager all
# the same, comes back whole when it is chosen again. Every one of twenty verdicts opens centred
# over the exercise window.
# Twenty answers go to the results store: "Mijn resultaten" shows them and taalpit-resultaten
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
# A bare X server on a display of its own.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "SKIP: Xvfb could not start"; cat "$werk/xvfb.log"; exit 77; }
export DISPLAY="$scherm"
unset QT_QPA_PLATFORM
start_openbox || { echo "SKIP: openbox could not start"; exit 77; }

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
# A window's Motif hints ask for a title bar and border (a sizable border alone when $3 is
# "rekbaar"), moving, and no window menu, minimise, maximise or close (functions: all 1, minimise 8, maximise 16, close 32; decorations: all 1,
# menu 16, minimise 32, maximise 64); the window manager allows no maximising ($3: may resize).
geen_knoppen() {
    local h f fn dec acties
    h=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p')
    [ -n "$h" ] || fout "$2 has no _MOTIF_WM_HINTS"
    IFS=', ' read -r f fn dec _ <<<"$h"
    [ $(( f & 3 )) -eq 3 ] || fout "$2: the hints leave functions or decorations open ($h)"
    [ $(( fn & 0x39 )) -eq 0 ] || fout "$2: the hints allow minimise, maximise or close ($h)"
    [ $(( fn & 4 )) -ne 0 ] || fout "$2: the hints forbid moving ($h)"
    [ $(( dec & 0x71 )) -eq 0 ] || fout "$2: the hints ask for a window menu or buttons ($h)"
    if [ "${3:-}" = rekbaar ]; then
        [ $(( dec & 4 )) -ne 0 ] || fout "$2: the hints ask for no sizable border ($h)"
    else
        [ $(( dec & 8 )) -ne 0 ] || fout "$2: the hints ask for no title bar ($h)"
    fi
    acties=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    # openbox lets a window be maximised whenever it may be resized.
    if [ "${3:-}" = rekbaar ]; then
        case "$acties" in *RESIZE*) ;; *) fout "$2 cannot be resized: $acties" ;; esac
    else
        case "$acties" in *RESIZE* | *MAXIMIZE*) fout "$2 can be resized or maximised: $acties" ;; esac
    fi
    echo "hints ok: $2 ($h)"
}
# The client area of a window: x y width height.
vlak() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
# The verdict that is open now lies centred over the exercise window (within a title bar's height);
# the exercise window's place is read once ($ox $oy $ow $oh).
oordeel_midden() {
    local v vx vy vw vh dx dy
    v=""
    for i in $(seq 50); do
        v=$(xdotool search --onlyvisible --pid $pid_app --name '^(PRIMA !|OEPS !)$' 2>/dev/null | head -1)
        [ -n "$v" ] && break
        sleep 0.1
    done
    [ -n "$v" ] || fout "no verdict"
    sleep 0.3
    read -r vx vy vw vh < <(vlak "$v")
    dx=$(( vx + vw / 2 - ox - ow / 2 )); dy=$(( vy + vh / 2 - oy - oh / 2 ))
    [ ${dx#-} -le 12 ] && [ ${dy#-} -le 30 ] || fout "verdict $1 at $vx,$vy ${vw}x${vh}, not centred over the exercise window ($ox,$oy ${ow}x${oh})"
    gecentreerd=$(( gecentreerd + 1 ))
}
gecentreerd=0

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
# It moves on, written where every window manager reads it: WM_NAME says the same.
t1=$(titel $oef); sleep 1.3
beide=$(xprop -id $oef _NET_WM_NAME WM_NAME 2>/dev/null)
t2=$(echo "$beide" | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
wm=$(echo "$beide" | sed -n 's/^WM_NAME(STRING) = "\(.*\)"$/\1/p')
case "$rond$rond" in *"$t2"*) ;; *) fout "the moving title is not a turn of \"  TAALPIT\": '$t2'" ;; esac
[ ${#t2} -eq 39 ] && [ "$t2" != "$t1" ] || fout "the title did not move on: '$t1', then '$t2'"
[ "$wm" = "$t2" ] || fout "WM_NAME '$wm' is not the title shown, '$t2'"
echo "title ok: scrolling TAALPIT"
sleep 1; foto oefening
geen_knoppen $oef "the exercise window"

# Minimised by the window manager all the same, the exercise window comes back whole when it is
# chosen again.
xdotool windowminimize --sync $oef 2>/dev/null; sleep 0.5
xprop -id $oef WM_STATE | grep -q Iconic || fout "the window manager did not minimise the exercise window"
wmctrl -i -a $oef; sleep 1
xprop -id $oef WM_STATE | grep -q Normal || fout "the exercise window did not come back when chosen"
import -window root "$werk/terug.png"
read -r X Y W H < <(vlak $oef)
kleuren=$(convert "$werk/terug.png" -crop ${W}x${H}+$X+$Y +repage -colors 32 -unique-colors txt: | wc -l)
[ "$kleuren" -gt 12 ] || fout "the exercise window came back empty or black ($kleuren colours)"
echo "minimised and restored: $kleuren colours"
foto terug
read -r ox oy ow oh < <(vlak $oef)

# Keyboard only: Space picks "werkwoord" (focus starts at the choices), Tab reaches "Juist ?".
xdotool windowactivate --sync $oef 2>/dev/null; sleep 0.3
toets space; toets Tab; toets space
id=$(wacht_op_titel "PRIMA !" 5) || fout "no verdict titled exactly \"PRIMA !\""
echo "title ok: PRIMA !"
sleep 0.5; foto oordeel
oordeel_midden 1
toets Return
[ -z "$(wacht_op_titel 'PRIMA !' 1)" ] || fout "the verdict did not close on Return"

# Four more: back into the choices with Shift+Tab, "werkwoord" twice right, then two wrong
# (down to "lidwoord").
for keuze in space space "Down space" "Down space"; do
    toets shift+Tab; toets $keuze; toets Tab; toets space
    oordeel_midden $(( gecentreerd + 1 ))
    toets Return
done
# Fifteen more with the number keys: 1 (werkwoord, right) or 3 (lidwoord, wrong), then Return.
for n in $(seq 15); do
    xdotool key --clearmodifiers $(( n % 2 ? 1 : 3 )) Return
    oordeel_midden $(( gecentreerd + 1 ))
    xdotool key --clearmodifiers Return; sleep 0.3
done
echo "verdicts centred over the exercise window: $gecentreerd of 20"
[ $gecentreerd -eq 20 ] || fout "only $gecentreerd of 20 verdicts centred"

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

# "Help" (the explanation screen): at the left edge, with a border to resize it by, and Escape
# closes it.
toets Tab; toets space
sleep 1
uitleg=$(xdotool getactivewindow)
geen_knoppen $uitleg "the explanation screen" rekbaar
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
geen_knoppen $hulp "the rolling help"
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
geen_knoppen $info "the info screen"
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
# "Ja", the default: the top-10, whose "Sluiten" (Return) leads to the farewell.
toets Return
top=$(wacht_op_titel "  TAALPIT  -  DE  TOP  10" 5) || fout "no top-10 window with its exact title"
echo "title ok: top-10"
sleep 0.5; foto top10
geen_knoppen $top "the top-10 window"
xdotool windowactivate --sync $top 2>/dev/null; sleep 0.2
toets Return
# The farewell lives 3.5 s: looked for with one search a tenth of a second.
einde=""
for i in $(seq 30); do
    einde=$(xdotool search --onlyvisible --pid $pid_app --name '^  TAALPIT$' 2>/dev/null | head -1)
    [ -n "$einde" ] && [ "$(titel $einde)" = "  TAALPIT" ] && break
    einde=""; sleep 0.1
done
[ -n "$einde" ] || fout "no farewell window titled exactly \"  TAALPIT\""
echo "title ok: farewell"
geen_knoppen $einde "the farewell window"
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
[ "$(grep -c 'Robin' "$werk/antwoorden.csv")" -eq 20 ] || fout "taalpit-resultaten does not print the twenty answers"
echo PASS
