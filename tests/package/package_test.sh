#!/usr/bin/env bash
# The install puts the program, its menu entry and its icons where a desktop looks for
# them, and the Debian package holds the same files and depends on Debian's runtime
# packages only.
#   package_test.sh <build dir> <project version>
set -euo pipefail
BUILD=$1 VERSION=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

ICON_SIZES="16 24 32 48 64 128 256"
expected_files() {
  echo usr/bin/pathfinding_visualizer
  echo usr/share/applications/pathfinding-visualizer.desktop
  echo usr/share/icons/hicolor/scalable/apps/pathfinding-visualizer.svg
  for size in $ICON_SIZES; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/pathfinding-visualizer.png"
  done
}

# The width and height of a PNG file, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))x$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))"
}

check_tree() {  # root
  local root=$1
  while read -r file; do
    [ -f "$root/$file" ] || fail "$file is missing from $(basename "$root")"
  done < <(expected_files)
  [ -x "$root/usr/bin/pathfinding_visualizer" ] || fail "the program is not executable"
  for size in $ICON_SIZES; do
    local got
    got=$(png_size "$root/usr/share/icons/hicolor/${size}x${size}/apps/pathfinding-visualizer.png")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
  done
  desktop-file-validate "$root/usr/share/applications/pathfinding-visualizer.desktop" ||
    fail "the menu entry does not validate"
  local entry=$root/usr/share/applications/pathfinding-visualizer.desktop
  grep -qx 'Exec=pathfinding_visualizer %f' "$entry" || fail "Exec does not take a file"
  grep -qx 'Icon=pathfinding-visualizer' "$entry" || fail "the entry names another icon"
  grep -q '^Categories=Education;' "$entry" || fail "the entry is not in Education"
  # Nothing from the build or the source tree: no run path, every library found in the
  # system's own folders.
  ! readelf -d "$root/usr/bin/pathfinding_visualizer" | grep -Eq 'RPATH|RUNPATH' ||
    fail "the installed program keeps a run path"
  local unresolved
  unresolved=$(ldd "$root/usr/bin/pathfinding_visualizer" | grep -E 'not found' || true)
  [ -z "$unresolved" ] || fail "libraries not found: $unresolved"
}

echo "== cmake --install into a scratch root"
DESTDIR="$SCRATCH/root" cmake --install "$BUILD" --prefix /usr >"$SCRATCH/install.log" ||
  fail "cmake --install failed: $(cat "$SCRATCH/install.log")"
check_tree "$SCRATCH/root"
installed=$(cd "$SCRATCH/root" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(expected_files | sort)" ] || fail "unexpected files installed: $installed"

echo "== cpack"
cpack --config "$BUILD/CPackConfig.cmake" -B "$SCRATCH/package" >"$SCRATCH/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$SCRATCH/cpack.log")"
deb=$(find "$SCRATCH/package" -maxdepth 1 -name '*.deb')
[ "$(basename "$deb")" = "pathfinding-visualizer_${VERSION}_$(dpkg --print-architecture).deb" ] ||
  fail "package file: $deb"
[ "$(dpkg-deb -f "$deb" Package)" = pathfinding-visualizer ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libstb0 fonts-liberation; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "$needed missing from Depends: $depends"
done
# Only Debian's packages: every dependency is one the archive knows.
for package in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
  apt-cache show "$package" >/dev/null 2>&1 || dpkg -s "$package" >/dev/null 2>&1 ||
    fail "dependency $package is no Debian package"
done
dpkg-deb -x "$deb" "$SCRATCH/unpacked"
check_tree "$SCRATCH/unpacked"
echo "PASS"
