#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), unpacks it into a temporary
# root and tries what it installs there: its control fields, the desktop entry,
# AppStream file, icon and manual page (each validated), orvane-check on a copy
# of examples/, and a start of OrvaneTranslator on that copy that must stay up
# and work on it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
scripts/package.sh

fail() {
  echo "test-package: $*" >&2
  exit 1
}

debs=(build/package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build/package, found: ${debs[*]}"
deb=${debs[0]}

work=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== the control fields of $deb"
field() { dpkg-deb --field "$deb" "$1"; }
version=$(sed -n 's/^project(OrvaneTranslator VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Version)" = "$version" ] || fail "version $(field Version), the project is $version"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for dependency in libqt6widgets6 libqt6svg6 libstdc++6; do
  grep -Fqx "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $(field Depends)"
done
[ "$(field Recommends)" = "fonts-wine, qt6-translations-l10n" ] || fail "Recommends: $(field Recommends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "== the desktop entry, its icon, the AppStream file and the manual page"
desktops=("$root"/usr/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || fail "expected one desktop entry, found: ${desktops[*]}"
desktop=${desktops[0]}
# Not even a hint: a hint tells of an entry that menus may file wrongly.
hints=$(desktop-file-validate "$desktop" 2>&1) || fail "$hints"
[ -z "$hints" ] || fail "$hints"
id=$(basename "$desktop" .desktop)
grep -qx 'Exec=OrvaneTranslator %f' "$desktop" || fail "Exec of $desktop"
grep -qx "Icon=$id" "$desktop" || fail "Icon of $desktop is not $id"
icon="$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
[ -s "$icon" ] || fail "no icon $icon"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -q "<id>$id</id>" "$metainfo" || fail "the component of $metainfo is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $id.desktop"
manual="$root/usr/share/man/man1/orvane-check.1.gz"
[ -s "$manual" ] || fail "no manual page $manual"
warnings=$(zcat "$manual" | groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
# Every option that --help lists has its entry in the manual page.
manual_text=$(zcat "$manual" | groff -k -man -Tascii -P-cbou 2>/dev/null)
check="$root/usr/bin/orvane-check"
help=$("$check" --help)
options=$(grep -oE '^  (-h, )?--[a-z-]+' <<<"$help" | grep -oE -- '--[a-z-]+')
[ -n "$options" ] || fail "orvane-check --help lists no option"
for option in $options; do
  grep -Eq -- "^ +(-h, )?$option( |,|=|\$)" <<<"$manual_text" ||
    fail "the manual page has no entry for $option"
done

echo "== the installed orvane-check on a copy of examples/"
grep -q '^Uso: orvane-check' <<<"$help" || fail "orvane-check --help: $help"
folder="$work/lingue"
mkdir "$folder"
cp examples/* "$folder/"
status=0
report=$("$check" "$folder") || status=$?
[ "$status" -le 1 ] || fail "orvane-check ended with $status: $report"
for file in examples/*.paslng; do
  grep -Eq "^$folder/$(basename "$file"): [0-9]+/[0-9]+ tradotte" <<<"$report" ||
    fail "no summary of $(basename "$file") in: $report"
done

echo "== the installed OrvaneTranslator, started for a few seconds"
# Its settings go to a home of its own, not to that of the user running the test.
mkdir -m 700 "$work/home" "$work/runtime"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/OrvaneTranslator" "$folder" \
  >"$work/program.log" 2>&1 &
program=$!
sleep 3
if ! kill -0 "$program" 2>/dev/null; then
  status=0
  wait "$program" || status=$?
  program=""
  fail "OrvaneTranslator ended at start with $status: $(cat "$work/program.log")"
fi
kill "$program"
status=0
wait "$program" || status=$?
program=""
# 143: ended by the signal sent above.
[ "$status" -eq 143 ] || [ "$status" -eq 0 ] ||
  fail "OrvaneTranslator ended with $status: $(cat "$work/program.log")"
# It worked on the folder it was given: a start copies every translation file
# of that folder into its Backup folder, and nothing beside the program.
for file in "$folder"/*.paslng; do
  cmp -s "$file" "$folder/Backup/$(basename "$file")" ||
    fail "no start backup of $(basename "$file") in $folder/Backup: $(cat "$work/program.log")"
done
[ ! -e "$root/usr/bin/Backup" ] || fail "OrvaneTranslator made backups beside itself"

echo "== the package works"
