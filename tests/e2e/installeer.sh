#!/usr/bin/env bash
# Installs into a temporary prefix, validates the desktop entry and the AppStream data, moves
# the prefix, then plays a game with the installed program under a temporary HOME from another
# folder: the score must land in the user's data folder and nothing new in the prefix.
# Usage: installeer.sh <build folder>
set -u
bouw="$1"
hier="$(cd "$(dirname "$0")" && pwd)"
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT

cmake --install "$bouw" --prefix "$werk/prefix" >"$werk/install.log" || { cat "$werk/install.log"; exit 1; }
id=nl.taalpit.Taalpit
for f in bin/taalpit share/taalpit/Data/zinnen1.txt share/taalpit/Data/zinnen2.txt share/taalpit/Data/Help.txt \
         share/taalpit/Beeld/dier1.jpg share/taalpit/Beeld/uil.gif share/taalpit/Beeld/paard.wmf \
         share/taalpit/Geluid/goed.wav share/taalpit/Geluid/cooleys.mid \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$werk/prefix/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
[ -e "$werk/prefix/share/taalpit/Data/scores1.dat" ] && { echo "FAIL: a score file was installed"; exit 1; }
desktop-file-validate "$werk/prefix/share/applications/$id.desktop" || { echo "FAIL: desktop entry"; exit 1; }
appstreamcli validate --no-net "$werk/prefix/share/metainfo/$id.metainfo.xml" || { echo "FAIL: metainfo"; exit 1; }

# A moved prefix still finds its content.
mv "$werk/prefix" "$werk/verplaatst"
(cd "$werk/verplaatst" && find . -printf '%p %s %T@\n' | sort) >"$werk/voor.txt"
mkdir -p "$werk/home"
export HOME="$werk/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
bash "$hier/speel.sh" "$werk/verplaatst/bin/taalpit" "$HOME/.local/share/taalpit/scores1.dat"
rc=$?
[ $rc -eq 0 ] || exit $rc
(cd "$werk/verplaatst" && find . -printf '%p %s %T@\n' | sort) >"$werk/na.txt"
diff "$werk/voor.txt" "$werk/na.txt" >/dev/null || { echo "FAIL: the program wrote into the prefix:"; diff "$werk/voor.txt" "$werk/na.txt"; exit 1; }
echo "PASS: installed, validated, moved, played; score in the user's data folder"
