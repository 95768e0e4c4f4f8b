#!/usr/bin/env bash
# The Debian package from end to end: cpack builds it, dpkg -x unpacks it into a scratch root, and
# its fields, files, desktop entries and dependencies are checked; then the installed programs
# start, and one runs headless through the installed player to the same trace and snapshot as
# through the build tree's player.
#
# package_test.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR VERSION BUILD_KITPLAY
set -uo pipefail
build=$1
source=$2
scratch=$3
version=$4
build_kitplay=$5

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/home" "$scratch/run"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made no single .deb: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
root=$scratch/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x $deb" >&2; exit 1; }
echo "package: $deb"

# --- The control fields.
[ "$(dpkg-deb -f "$deb" Package)" = geometry-programs ] || fail "Package is $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is $(dpkg-deb -f "$deb" Version), not $version"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names in Depends, alternatives included, without versions.
depend_names=" $(echo "$depends" | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/ //g' | tr '\n' ' ') "
for wanted in fonts-liberation2 libgl1-mesa-dri; do
  [[ "$depend_names" == *" $wanted "* ]] || fail "Depends lacks $wanted: $depends"
done

# --- The programs: the installed player names them; each has its executable, desktop entry,
# icon and manual page, and nothing else is installed beside them.
player=$root/usr/bin/geometry-kitplay
[ -x "$player" ] || { echo "FAIL: no usr/bin/geometry-kitplay" >&2; exit 1; }
mapfile -t programs < <("$player" --list | grep -v ' ')
[ ${#programs[@]} -ge 1 ] || fail "geometry-kitplay --list names no built program"
echo "programs: ${programs[*]}"

expected_bin="geometry-kitplay"
expected_entries=""
expected_icons=""
expected_man="geometry-kitplay.1.gz"
for p in "${programs[@]}"; do
  expected_bin+=" geometry-$p"
  expected_entries+=" geometry-$p.desktop"
  expected_icons+=" geometry-$p.png"
  expected_man+=" geometry-$p.1.gz"
done
same_set() {  # same_set WHAT DIR "NAMES": the files in DIR are exactly NAMES
  local got want
  got=$(ls -1 "$2" 2>/dev/null | sort | tr '\n' ' ')
  want=$(echo $3 | tr ' ' '\n' | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$1: got [$got], want [$want]"
}
same_set "usr/bin" "$root/usr/bin" "$expected_bin"
same_set "usr/share/applications" "$root/usr/share/applications" "$expected_entries"
same_set "usr/share/icons/hicolor/256x256/apps" "$root/usr/share/icons/hicolor/256x256/apps" "$expected_icons"
same_set "usr/share/man/man1" "$root/usr/share/man/man1" "$expected_man"
icon_dirs=$(ls -1 "$root/usr/share/icons/hicolor" | tr '\n' ' ')
[ "$icon_dirs" = "256x256 " ] || fail "icon sizes: $icon_dirs"

for f in "$root"/usr/bin/*; do
  [ -x "$f" ] || fail "$f is not executable"
  # Nothing of the source or build tree is baked in.
  if grep -q -F -e "$source/" -e "$build/" "$f"; then fail "$(basename "$f") holds a path of the source or build tree"; fi
done

# An icon is an RGBA PNG of 256 x 256 (the width, height, bit depth and colour type of IHDR).
for p in "${programs[@]}"; do
  icon=$root/usr/share/icons/hicolor/256x256/apps/geometry-$p.png
  header=$(od -A n -t x1 -j 12 -N 14 "$icon" 2>/dev/null | tr -d ' \n')
  [ "$header" = "4948445200000100000001000806" ] || fail "geometry-$p.png is not a 256 x 256 RGBA PNG (IHDR $header)"
done

for f in "$root"/usr/share/man/man1/*.gz; do
  gzip -t "$f" 2>/dev/null || fail "$(basename "$f") is not gzip"
done

doc=$root/usr/share/doc/geometry-programs
for f in README.md LICENSE copyright changelog.Debian.gz; do
  [ -s "$doc/$f" ] || fail "usr/share/doc/geometry-programs/$f is missing"
done
cmp -s "$doc/README.md" "$source/README.md" || fail "the installed README differs from the source's"
cmp -s "$doc/LICENSE" "$source/LICENSE" || fail "the installed LICENSE differs from the source's"
# Every picture that the README shows is there beside it.
while read -r picture; do
  [ -f "$doc/$picture" ] || fail "the README's picture $picture is not installed"
done < <(grep -oE '\]\(docs/[^)]*\.(png|gif)\)' "$source/README.md" | sed -e 's/^](//' -e 's/)$//')

# --- The libraries the executables need all come from packages that Depends names.
while read -r soname; do
  owners=$(dpkg -S "*/$soname" 2>/dev/null | sed -e 's/: \/.*//' -e 's/:[a-z0-9]*//g' | tr ', ' '\n\n' | sort -u)
  found=no
  for owner in $owners; do
    [[ "$depend_names" == *" $owner "* ]] && found=yes
  done
  [ $found = yes ] || fail "$soname (from $(echo $owners)) is not in Depends: $depends"
done < <(for f in "$root"/usr/bin/*; do readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)

# --- Each desktop entry is valid, starts its program with its icon, and names the window's title.
run_installed() {  # a clean environment: no display, nothing of this shell's
  (cd "$scratch/run" && env -i HOME="$scratch/home" PATH="$root/usr/bin:/usr/bin:/bin" "$@")
}
entry_value() { sed -n "s/^$2=//p" "$1"; }
for p in "${programs[@]}"; do
  entry=$root/usr/share/applications/geometry-$p.desktop
  [ -f "$entry" ] || { fail "geometry-$p.desktop is missing"; continue; }
  desktop-file-validate "$entry" || fail "desktop-file-validate geometry-$p.desktop"
  for key in Exec TryExec Icon; do
    [ "$(entry_value "$entry" $key)" = "geometry-$p" ] || fail "geometry-$p.desktop: $key=$(entry_value "$entry" $key)"
  done
  terminal=false
  [ "$p" = surface_split ] && terminal=true  # the only one that asks on the console
  [ "$(entry_value "$entry" Terminal)" = $terminal ] || fail "geometry-$p.desktop: Terminal is not $terminal"
  [ "$(entry_value "$entry" Categories)" = "Education;Math;" ] || fail "geometry-$p.desktop: Categories"
  [ -n "$(entry_value "$entry" Name)" ] && [ -n "$(entry_value "$entry" Comment)" ] ||
    fail "geometry-$p.desktop: no Name or Comment"
  # The window's title from the program's own first call, blanks around it left out.
  title=$(run_installed geometry-kitplay "$p" --trace /dev/stdout </dev/null |
          sed -n 's/^OpenGraphWindow [0-9]* [0-9]* "\(.*\)"$/\1/p' | sed -e 's/^ *//' -e 's/ *$//')
  [ -n "$title" ] || fail "geometry-kitplay $p: no OpenGraphWindow in the trace"
  [ "$(entry_value "$entry" GenericName)" = "$title" ] ||
    fail "geometry-$p.desktop: GenericName '$(entry_value "$entry" GenericName)' is not the window title '$title'"

  # Without a display the installed program starts, finds its libraries and ends with 1 and a reason.
  run_installed "geometry-$p" </dev/null >/dev/null 2>"$scratch/$p.stderr"
  status=$?
  [ $status -eq 1 ] && [ -s "$scratch/$p.stderr" ] ||
    fail "geometry-$p without a display: exit $status, stderr: $(cat "$scratch/$p.stderr")"
done

# --- One program headless: the installed player gives the build tree's trace and snapshot.
cp "$source/docs/free_rect.play" "$scratch/run/script.play"
mkdir -p "$scratch/run/installed" "$scratch/run/built"
run_installed geometry-kitplay free_rect --script script.play --trace installed.trace --out installed \
  </dev/null >/dev/null || fail "the installed geometry-kitplay free_rect failed"
(cd "$scratch/run" && "$build_kitplay" free_rect --script script.play --trace built.trace --out built \
  </dev/null >/dev/null) || fail "the build tree's kitplay free_rect failed"
grep -q '^DrawRect ' "$scratch/run/built.trace" || fail "the build tree's trace draws no rectangle"
cmp "$scratch/run/installed.trace" "$scratch/run/built.trace" || fail "the traces differ"
snapshots=$(ls "$scratch/run/built")
[ -n "$snapshots" ] || fail "the script made no snapshot"
for s in $snapshots; do
  cmp "$scratch/run/installed/$s" "$scratch/run/built/$s" || fail "snapshot $s differs"
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
