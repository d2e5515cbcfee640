#!/usr/bin/env bash
# Eight pupils answer at the same moment in one class folder, each 200 answers: afterwards the
# top-10 file is whole and equals the table one program builds from the merges in the order they
# were made, and every answer is in the results store exactly once. Then once more with one pupil
# killed (SIGKILL) halfway: no torn file, no lost answer of the others, its lock taken over.
# Usage: gelijktijdig.sh <taalpit_klasdriver>
set -u
driver="$1"
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT
export XDG_DATA_HOME="$werk/data" XDG_CONFIG_HOME="$werk/config"
fout() { echo "FAIL: $*"; exit 1; }

controleer() { # map, pupils expected to have all 200
    local map="$1"; shift
    local scores="$map/scores1.dat"
    [ "$(grep -c $'\r$' "$scores")" -eq 10 ] || fout "the top-10 file does not hold ten CR LF records"
    "$driver" herhaal "$map/samenvoegingen.log" "$werk/herhaald.dat" || fout "replay failed"
    cmp -s "$scores" "$werk/herhaald.dat" || { diff <(cat -A "$scores") <(cat -A "$werk/herhaald.dat"); fout "the top-10 differs from the merges replayed in order"; }
    "$driver" tel "$map" >"$werk/tel.txt"
    read -r rijen verschillend <"$werk/tel.txt"
    [ "$rijen" -eq "$verschillend" ] || fout "$rijen rows but $verschillend different ids"
    for naam in "$@"; do
        grep -qx "$naam 200" "$werk/tel.txt" || fout "$naam does not have its 200 answers: $(grep "^$naam " "$werk/tel.txt")"
    done
    echo "$rijen rows, all different; top-10 equals the replay of $(wc -l <"$map/samenvoegingen.log") merges"
}

# Eight at once.
map="$werk/klas1"; mkdir -p "$map"
pids=()
for n in 1 2 3 4 5 6 7 8; do "$driver" speel "$map" "leerling$n" 200 >"$werk/uit$n.txt" 2>&1 & pids+=($!); done
for n in 1 2 3 4 5 6 7 8; do wait ${pids[$((n-1))]} || { cat "$werk/uit$n.txt"; fout "pupil $n did not finish cleanly"; }; done
controleer "$map" leerling1 leerling2 leerling3 leerling4 leerling5 leerling6 leerling7 leerling8
[ "$(wc -l <"$map/samenvoegingen.log")" -eq 1600 ] || fout "not every score was merged"

# Once more, with pupil 8 killed halfway.
map="$werk/klas2"; mkdir -p "$map"
pids=()
for n in 1 2 3 4 5 6 7 8; do "$driver" speel "$map" "leerling$n" 200 >"$werk/uit$n.txt" 2>&1 & pids+=($!); done
for i in $(seq 100); do
    [ -f "$map/samenvoegingen.log" ] && [ "$(grep -c '^leerling8;' "$map/samenvoegingen.log")" -ge 60 ] && break
    sleep 0.05
done
kill -9 ${pids[7]}
for n in 1 2 3 4 5 6 7; do wait ${pids[$((n-1))]} || { cat "$werk/uit$n.txt"; fout "pupil $n did not finish cleanly after the kill"; }; done
wait ${pids[7]} 2>/dev/null
controleer "$map" leerling1 leerling2 leerling3 leerling4 leerling5 leerling6 leerling7
echo "pupil 8 got $(grep -c '^leerling8;' "$map/samenvoegingen.log") merges in before the kill"
ls "$map" | grep -q 'scores1.dat\.......$' && fout "a temporary file of the atomic write was left behind"
echo PASS
