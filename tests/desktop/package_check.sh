#!/usr/bin/env bash
# Builds the Debian package from a finished build with CPack into a folder
# of its own and checks it: its name, what it holds, its dependencies and
# lintian without errors.
#
#   package_check.sh BUILD-DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package="$out/vantry_${version}_amd64.deb"
[ -f "$package" ] || { echo "FAIL: no $package" >&2; ls "$out" >&2; exit 1; }

contents=$(dpkg-deb --contents "$package")
for file in usr/bin/vantry usr/bin/vantryctl usr/bin/vantry-pdf usr/bin/vantry-recognize \
  usr/share/applications/org.vantry.Vantry.desktop \
  usr/share/metainfo/org.vantry.Vantry.metainfo.xml \
  usr/share/dbus-1/services/org.vantry.Vantry.service \
  usr/share/man/man1/vantryctl.1.gz usr/share/doc/vantry/copyright; do
  grep -q " \./$file\$" <<<"$contents" || fail "$file is not in the package"
done
dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/dbus-1/services/org.vantry.Vantry.service |
  grep -qx "Exec=/usr/bin/vantry" || fail "the bus service does not start /usr/bin/vantry"

depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6widgets6 libcups2 libsane1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb --field "$package" Recommends)
for program in tesseract-ocr cups-client sane-utils; do
  grep -q "$program" <<<"$recommends" || fail "Recommends lacks $program: $recommends"
done

lintian --fail-on error "$package" || fail "lintian found errors"

if [ $failures -ne 0 ]; then
  echo "$failures problem(s) in the package" >&2
  exit 1
fi
echo "package in order"
