#!/usr/bin/env bash
# Checks the Debian package as a school's IT would use it, on this machine (needs root):
# lintian shows no error, apt installs it with its dependencies, the tools, man pages, desktop
# entry and AppStream data work from /usr, the installed program starts as an ordinary user under
# Xvfb with its splash and name prompt, and apt-get remove leaves no file of ours behind.
# Usage: pakket.sh <taalpit_*.deb>
set -u
deb="$(realpath "$1")"
werk=$(mktemp -d)
chmod 755 "$werk"
pid_x=""
geinstalleerd=""
opruimen() {
    [ -n "$pid_x" ] && kill "$pid_x" 2>/dev/null
    pkill -u taalpittest 2>/dev/null
    [ -n "$geinstalleerd" ] && dpkg -s taalpit >/dev/null 2>&1 && apt-get remove -y -qq taalpit >/dev/null 2>&1
    rm -rf "$werk"
}
trap opruimen EXIT
fout() { echo "FAIL: $*"; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
dpkg -s taalpit >/dev/null 2>&1 && fout "taalpit is already installed on this machine; remove it first"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$werk/lintian.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || fout "lintian reports errors"

echo "== apt-get install"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >"$werk/apt.log" 2>&1 || { cat "$werk/apt.log"; fout "apt-get install"; }
geinstalleerd=1
dpkg -L taalpit | sort >"$werk/bestanden.txt"
dpkg-query -W -f='${Depends}\n${Recommends}\n' taalpit

echo "== tools, man pages, desktop entry, AppStream"
taalpit-bankcontrole --kort /usr/share/taalpit/Data/zinnen1.txt >"$werk/bank.txt" 2>&1 || { cat "$werk/bank.txt"; fout "bankcontrole on the installed bank"; }
taalpit-bankcontrole --lang /usr/share/taalpit/Data/zinnen2.txt >"$werk/bank.txt" 2>&1 || { cat "$werk/bank.txt"; fout "bankcontrole on the installed long bank"; }
mkdir -p "$werk/leeg"
HOME="$werk/leeg" XDG_CONFIG_DIRS="$werk/leeg" taalpit-resultaten >"$werk/res.txt" 2>&1
rc=$?
[ $rc -eq 1 ] && grep -q "resultaten" "$werk/res.txt" || { cat "$werk/res.txt"; fout "taalpit-resultaten without results: status $rc"; }
taalpit-resultaten --help >/dev/null || fout "taalpit-resultaten --help"
for p in taalpit taalpit-bankcontrole taalpit-resultaten; do
    pagina=$(man -w "$p") || fout "man -w $p finds no page"
    MANWIDTH=80 man "$p" 2>&1 | grep -q "AFSLUITSTATUS" || fout "man $p does not show its page"
    echo "$p: $pagina"
done
desktop-file-validate /usr/share/applications/nl.taalpit.Taalpit.desktop || fout "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/nl.taalpit.Taalpit.metainfo.xml || fout "appstreamcli validate"
[ -f /usr/share/doc/taalpit/taalpit.conf.voorbeeld ] || fout "no example taalpit.conf"
[ -f /usr/share/doc/taalpit/copyright ] || fout "no copyright file"

echo "== the installed program as an ordinary user under Xvfb"
id taalpittest >/dev/null 2>&1 || useradd -m -s /bin/bash taalpittest || fout "useradd"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1024x768x24 || fout "Xvfb could not start"
thuis=$(getent passwd taalpittest | cut -d: -f6)
(cd "$thuis" && runuser -u taalpittest -- env -i HOME="$thuis" DISPLAY="$scherm" PATH=/usr/bin:/bin \
    taalpit >"$werk/taalpit.log" 2>&1 &)
splash=""
for i in $(seq 30); do
    sleep 0.1
    DISPLAY="$scherm" import -window root "$werk/splash.png" 2>/dev/null || continue
    kleuren=$(convert "$werk/splash.png" -format '%k' info: 2>/dev/null)
    [ "${kleuren:-1}" -gt 50 ] && { splash=1; break; }
done
[ -n "$splash" ] || { cat "$werk/taalpit.log"; fout "the installed program showed no splash"; }
naam=""
for i in $(seq 100); do
    DISPLAY="$scherm" xdotool search --onlyvisible --name "JE NAAM IS" >/dev/null 2>&1 && { naam=1; break; }
    sleep 0.1
done
[ -n "$naam" ] || { cat "$werk/taalpit.log"; fout "the installed program asked no name"; }
pgrep -u taalpittest -x taalpit >/dev/null || fout "taalpit does not run as the ordinary user"
pkill -u taalpittest -x taalpit
sleep 0.5

echo "== apt-get remove"
apt-get remove -y -qq taalpit >"$werk/apt.log" 2>&1 || { cat "$werk/apt.log"; fout "apt-get remove"; }
geinstalleerd=""
over=""
while read -r pad; do
    [ -f "$pad" ] || [ -L "$pad" ] && over="$over $pad"
done <"$werk/bestanden.txt"
for map in /usr/share/taalpit /usr/share/doc/taalpit; do [ -e "$map" ] && over="$over $map"; done
[ -z "$over" ] || fout "files left behind after removing:$over"
echo "PASS: the package installs, works from /usr, starts as a user and removes cleanly"
