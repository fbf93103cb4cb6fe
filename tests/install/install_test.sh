#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop reads from it: the
# programs, the manual, the menu entry, the icon and the course file types; and the imagery
# module the programs load.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/holmark-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in holmark holmark-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
for file in share/holmark/help/holmark.qhc share/holmark/help/holmark.qch \
  share/applications/holmark.desktop share/icons/hicolor/scalable/apps/holmark.svg \
  share/mime/packages/holmark.xml; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done

desktop="$prefix/share/applications/holmark.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=holmark %F' "$desktop" || fail "the desktop entry does not open files"
grep -qx 'Icon=holmark' "$desktop" || fail "the desktop entry names no icon"

xmllint --noout "$prefix/share/mime/packages/holmark.xml" \
  "$prefix/share/icons/hicolor/scalable/apps/holmark.svg" || fail "malformed XML"
# The install itself brought the MIME database and the desktop's list of handlers up to date.
[ -s "$prefix/share/mime/mime.cache" ] || fail "the MIME database was not updated"
grep -q 'application/x-pinvale-course=holmark.desktop' \
  "$prefix/share/applications/mimeinfo.cache" || fail "the editor is no handler of course files"
for glob in 'application/x-pinvale-course:*.pvs' 'application/x-pinvale-course+xml:*.pvsx' \
  'application/x-pinvale-course-bigendian:*.pvsb'; do
  grep -qxF "$glob" "$prefix/share/mime/globs" || fail "no $glob in the MIME database"
  type=${glob%%:*}
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not open $type"
done
grep -qxF 'application/x-pinvale-course+xml application/xml' "$prefix/share/mime/subclasses" ||
  fail "the XML course type is no kind of XML"

# The installed tool runs on its own, without the build tree or a display.
info=$(env -u DISPLAY "$prefix/bin/holmark-cli" info "$source/examples/heathmoor.pvs")
echo "$info" | grep -q '^Holes: 18$' || fail "the installed holmark-cli did not read the sample"
# So does the hole book: one page for the course and one for each of its 18 holes.
env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/holmark-cli" render \
  "$source/examples/heathmoor.pvs" -o "$prefix/book.pdf" --book || fail "no hole book"
pdfinfo "$prefix/book.pdf" | grep -q '^Pages: *19$' || fail "the hole book has not 19 pages"

# Imagery comes from the module installed beside the programs, loaded only when imagery is
# drawn; without it, imagery fails in one line while the rest still works.
module=$(find "$prefix" -name 'libholmark_gdal.so' -path '*/holmark/*')
[ -n "$module" ] || fail "the imagery module is not installed"
env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/holmark-cli" render \
  "$source/examples/heathmoor.pvs" -o "$prefix/imagery.png" \
  --imagery "$source/examples/heathmoor-imagery.tif" || fail "no picture over the imagery"
mv "$module" "$module.away"
if env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/holmark-cli" render \
  "$source/examples/heathmoor.pvs" -o "$prefix/missing.png" \
  --imagery "$source/examples/heathmoor-imagery.tif" 2>"$prefix/missing.txt"; then
  fail "imagery drawn without the module"
fi
[ "$(wc -l <"$prefix/missing.txt")" -eq 1 ] || fail "the missing module took more than a line"
grep -q 'imagery module .*libholmark_gdal.so cannot be loaded' "$prefix/missing.txt" ||
  fail "the missing module was not named: $(cat "$prefix/missing.txt")"
env -u DISPLAY "$prefix/bin/holmark-cli" info "$source/examples/heathmoor.pvs" >/dev/null ||
  fail "holmark-cli needs the imagery module to read a course"
echo "install test: ok"
