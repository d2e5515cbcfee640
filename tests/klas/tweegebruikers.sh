#!/usr/bin/env bash
# A class folder set up as the README says (group "leerlingen", folder 2770) and two real pupils
# with Debian's default umask 022 who take turns: every answer of both is stored, both write the
# top-10, and every file the program made there is 0660 in the class's group.
# Needs root (useradd, runuser); exit 77 (skip) where users cannot be made.
# Usage: tweegebruikers.sh <taalpit_klasdriver>
set -u
driver="$1"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: only root can make the two pupils"; exit 77; }
for cmd in useradd userdel groupadd groupdel runuser; do
    command -v $cmd >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
# Names of our own for this run, so runs at the same moment never meet.
groep="tpk$$"
een="tpk$$a"; twee="tpk$$b"
werk=$(mktemp -d)
opruimen() {
    userdel "$een" 2>/dev/null; userdel "$twee" 2>/dev/null; groupdel "$groep" 2>/dev/null
    rm -rf "$werk"
}
trap opruimen EXIT
fout() { echo "FAIL: $*"; ls -la "$werk/klas" 2>/dev/null; exit 1; }

groupadd "$groep" || { echo "SKIP: groupadd failed"; exit 77; }
for u in "$een" "$twee"; do
    useradd -M -N -g "$groep" -d "$werk/thuis-$u" -s /usr/sbin/nologin "$u" || { echo "SKIP: useradd failed"; exit 77; }
    mkdir -p "$werk/thuis-$u" && chown "$u:$groep" "$werk/thuis-$u" && chmod 700 "$werk/thuis-$u"
done
chmod 755 "$werk"

# The README's set-up, in a folder of the test's own.
klas="$werk/klas"
mkdir -p "$klas" && chgrp "$groep" "$klas" && chmod 2770 "$klas"
# The driver's own log of merges, not a file of the program.
touch "$klas/samenvoegingen.log" && chmod 666 "$klas/samenvoegingen.log"

speel() { # user, name, answers
    runuser -u "$1" -- env -i HOME="$werk/thuis-$1" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        sh -c 'umask 022; exec "$0" speel "$1" "$2" "$3"' "$driver" "$klas" "$2" "$3"
}
speel "$een" eerste 8 || fout "the first pupil lost answers or her top-10: $?"
speel "$twee" tweede 8 || fout "the second pupil lost answers or her top-10 (status $?)"
speel "$een" eerste 8 || fout "the first pupil, second time, lost answers or her top-10 (status $?)"

"$driver" tel "$klas" >"$werk/tel.txt"
cat "$werk/tel.txt"
grep -qx "eerste 16" "$werk/tel.txt" || fout "the first pupil does not have her 16 answers"
grep -qx "tweede 8" "$werk/tel.txt" || fout "the second pupil does not have her 8 answers"
grep -q '^"tweede"' "$klas/scores1.dat" || fout "the second pupil is not in the top-10"
grep -q '^"eerste"' "$klas/scores1.dat" || fout "the first pupil is not in the top-10"

# Every file the program made: group read-write, nothing for others, the class's group.
for f in "$klas"/scores1.dat "$klas"/resultaten.sqlite*; do
    [ -e "$f" ] || continue
    m=$(stat -c '%a %G' "$f")
    echo "$(basename "$f"): $m"
    [ "$m" = "660 $groep" ] || fout "$(basename "$f") is $m, not 660 $groep"
done
echo PASS
