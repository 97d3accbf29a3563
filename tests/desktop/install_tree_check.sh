#!/usr/bin/env bash
# Installs the build into a folder of its own and checks the tree: every
# program and desktop file is there, the validators accept the launcher
# entry and the software-centre description, the bus service names the
# installed program, and `man` finds every program's page.
#
#   install_tree_check.sh BUILD-DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

app=org.vantry.Vantry
programs=(vantry vantryctl vantry-pdf vantry-recognize)
expected=(
  "share/applications/$app.desktop"
  "share/metainfo/$app.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app.svg"
  "share/dbus-1/services/$app.service"
)
for program in "${programs[@]}"; do
  expected+=("bin/$program" "share/man/man1/$program.1.gz")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# The print preview's helper, where the window looks for it.
[ -x "$prefix/lib/vantry/vantry-thumbnail" ] || fail "lib/vantry/vantry-thumbnail is not installed"

desktop-file-validate "$prefix/share/applications/$app.desktop" ||
  fail "desktop-file-validate refused the launcher entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "appstreamcli refused the software-centre description"

grep -qx "Exec=$prefix/bin/vantry" "$prefix/share/dbus-1/services/$app.service" ||
  fail "the bus service does not start $prefix/bin/vantry"
grep -qx "Name=$app" "$prefix/share/dbus-1/services/$app.service" ||
  fail "the bus service is not for $app"
grep -qx "DBusActivatable=true" "$prefix/share/applications/$app.desktop" ||
  fail "the launcher entry is not D-Bus activatable"

for program in "${programs[@]}"; do
  page=$(MANPATH="$prefix/share/man" MANWIDTH=200 man "$program" 2>/dev/null | col -b || true)
  grep -q -- "--help" <<<"$page" || fail "man $program does not show the --help text"
done

if [ $failures -ne 0 ]; then
  echo "$failures problem(s) in the install tree" >&2
  exit 1
fi
echo "install tree in order"
