#!/usr/bin/env bash
# The Debian package from end to end: cpack builds it, dpkg -x unpacks it into a scratch root, and
# its fields, files, desktop entries and dependencies are checked; then the installed programs
# start, and three (free_rect; ladder_box, which draws text; pipes_gl, which draws with OpenGL)
# run headless through the installed player to the same traces and snapshots as through the
# build tree's player.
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
# surface_split's menu entry needs a terminal emulator.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *x-terminal-emulator* ]] || fail "Recommends lacks x-terminal-emulator: $recommends"

# --- The programs: the installed player names them; each has its executable, desktop entry,
# icon and manual page, and nothing else is installed beside them.
player=$root/usr/bin/geometry-kitplay
[ -x "$player" ] || { echo "FAIL: no usr/bin/geometry-kitplay" >&2; exit 1; }
mapfile -t programs < <("$player" --list | grep -v ' ')
[ ${#programs[@]} -ge 1 ] || fail "geometry-kitplay --list names no built program"
echo "programs: ${programs[*]}"

expected_bin="geometry-kitplay"
expected_entries=""
expected_man="geometry-kitplay.1.gz"
for p in "${programs[@]}"; do
  expected_bin+=" geometry-$p"
  expected_entries+=" geometry-$p.desktop"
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
same_set "usr/share/man/man1" "$root/usr/share/man/man1" "$expected_man"
icon_sides="32 48 256"
icon_dirs=$(ls -1 "$root/usr/share/icons/hicolor" | sort -n | tr '\n' ' ')
[ "$icon_dirs" = "32x32 48x48 256x256 " ] || fail "icon sizes: $icon_dirs"

for f in "$root"/usr/bin/*; do
  [ -x "$f" ] || fail "$f is not executable"
  # Nothing of the source or build tree is baked in.
  if grep -q -F -e "$source/" -e "$build/" "$f"; then fail "$(basename "$f") holds a path of the source or build tree"; fi
  # The kit's pages are zero-initialised storage, not initialised data in the file: each
  # executable is a few hundred KB (with the pages it was 2 MB).
  bytes=$(stat -c %s "$f")
  [ "$bytes" -lt 600000 ] || fail "$(basename "$f") is $bytes bytes"
done

# The player speaks under its installed name.
usage=$("$player" 2>&1 >/dev/null)
[[ "$usage" == "geometry-kitplay: "*"usage: geometry-kitplay PROGRAM "*"geometry-kitplay --list" ]] &&
  ! grep -q '^kitplay\| kitplay' <<<"$usage" || fail "geometry-kitplay without arguments says: $usage"

# An icon of each size for each program, an RGBA PNG of that size (the width, height, bit depth
# and colour type of IHDR), and the small ones not near-black: they show a part of the picture
# with its lines at full brightness.
for side in $icon_sides; do
  dir=usr/share/icons/hicolor/${side}x${side}/apps
  same_set "$dir" "$root/$dir" "$(for p in "${programs[@]}"; do echo "geometry-$p.png"; done)"
  for p in "${programs[@]}"; do
    icon=$root/$dir/geometry-$p.png
    header=$(od -A n -t x1 -j 12 -N 14 "$icon" 2>/dev/null | tr -d ' \n')
    [ "$header" = "$(printf '49484452%08x%08x0806' "$side" "$side")" ] ||
      fail "$dir/geometry-$p.png is not a $side x $side RGBA PNG (IHDR $header)"
  done
done
for side in 32 48; do
  for p in "${programs[@]}"; do
    icon=$root/usr/share/icons/hicolor/${side}x${side}/apps/geometry-$p.png
    # Its brightest pixel: at least half of full brightness.
    bright=$(convert "$icon" -colorspace Gray -format '%[fx:maxima]' info: 2>/dev/null)
    awk -v b="${bright:-0}" 'BEGIN { exit !(b >= 0.5) }' || fail "the $side-pixel icon of $p is dark (maximum $bright)"
  done
done

for f in "$root"/usr/share/man/man1/*.gz; do
  gzip -t "$f" 2>/dev/null || fail "$(basename "$f") is not gzip"
done

doc=$root/usr/share/doc/geometry-programs
for f in README.md LICENSE copyright changelog.Debian.gz; do
  [ -s "$doc/$f" ] || fail "usr/share/doc/geometry-programs/$f is missing"
done
cmp -s "$doc/LICENSE" "$source/LICENSE" || fail "the installed LICENSE differs from the source's"
grep -q '^MIT License$' "$doc/LICENSE" || fail "LICENSE is not the MIT licence"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no Expat licence"
grep -q 'Copyright: 2026 The geometry programs authors' "$doc/copyright" || fail "copyright: no copyright line"
# The installed README is the user's guide: each program's keys as docs/keys has them, and none
# of the developers' commands.
for p in "${programs[@]}"; do
  grep -qF -x -f <("$source/tools/keys" markdown "$p" | grep '^|') "$doc/README.md" ||
    fail "the user's guide lacks $p's keys"
  [ "$(grep -cF -x -f <("$source/tools/keys" markdown "$p" | grep '^|') "$doc/README.md")" -ge \
    "$("$source/tools/keys" markdown "$p" | grep -c '^|')" ] || fail "the user's guide lacks some of $p's keys"
done
if grep -n -e '\./run' -e '\./test' -e 'kitplay_testing' -e 'ctest' "$doc/README.md"; then
  fail "the user's guide speaks of the developers' tools"
fi
# Every picture that the guide shows is there beside it.
while read -r picture; do
  [ -f "$doc/$picture" ] || fail "the guide's picture $picture is not installed"
done < <(grep -oE '\]\(docs/[^)]*\.(png|gif)\)' "$doc/README.md" | sed -e 's/^](//' -e 's/)$//')

# --- The libraries the executables need all come from packages that Depends names.
while read -r soname; do
  owners=$(dpkg -S "*/$soname" 2>/dev/null | sed -e 's/: \/.*//' -e 's/:[a-z0-9]*//g' | tr ', ' '\n\n' | sort -u)
  found=no
  for owner in $owners; do
    [[ "$depend_names" == *" $owner "* ]] && found=yes
  done
  [ $found = yes ] || fail "$soname (from $(echo $owners)) is not in Depends: $depends"
done < <(for f in "$root"/usr/bin/*; do readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)

# --- Each desktop entry is valid and starts its program with its icon; names, generic names and
# comments differ from entry to entry. Each manual page names the window's title and gives the
# program's keys.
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
  for key in Name GenericName Comment; do
    value=$(entry_value "$entry" $key)
    [ -n "$value" ] || fail "geometry-$p.desktop: no $key"
    echo "$key=$value" >>"$scratch/entry_values"
  done
  # The window's title from the program's own first call, blanks around it left out.
  title=$(run_installed geometry-kitplay "$p" --trace /dev/stdout </dev/null |
          sed -n 's/^OpenGraphWindow [0-9]* [0-9]* "\(.*\)"$/\1/p' | sed -e 's/^ *//' -e 's/ *$//')
  [ -n "$title" ] || fail "geometry-kitplay $p: no OpenGraphWindow in the trace"
  page=$(zcat "$root/usr/share/man/man1/geometry-$p.1.gz")
  [[ "$page" == *"\\(lq \"$title\" \\(rq"* ]] || fail "geometry-$p.1 does not name the window's title '$title'"
  keys=$(echo "$page" | sed -n '/^\.SH KEYS$/,/^\.SH /p' | sed -e '1d' -e '$d')
  [ "$keys" = "$("$source/tools/keys" man "$p")" ] || fail "geometry-$p.1: its KEYS section is not docs/keys/$p.keys"

  # Without a display the installed program starts, finds its libraries and ends with 1 and a reason.
  run_installed "geometry-$p" </dev/null >/dev/null 2>"$scratch/$p.stderr"
  status=$?
  [ $status -eq 1 ] && [ -s "$scratch/$p.stderr" ] ||
    fail "geometry-$p without a display: exit $status, stderr: $(cat "$scratch/$p.stderr")"
done

dupes=$(sort "$scratch/entry_values" | uniq -d)
[ -z "$dupes" ] || fail "desktop entries share: $dupes"

# --- Three programs headless: the installed player gives the build tree's traces and snapshots.
# free_rect draws lines and circles, ladder_box text (the fonts), pipes_gl with OpenGL on EGL
# (Mesa's drivers).
cp "$source/docs/free_rect.play" "$scratch/run/free_rect.play"
cp "$source/docs/ladder_box.play" "$scratch/run/ladder_box.play"
printf 'clock 2024\nframes 1000\nsnap pipes_gl.png\nend\n' >"$scratch/run/pipes_gl.play"
for p in free_rect:DrawRect ladder_box:DrawTextAt pipes_gl:SelectGLTarget; do
  drawn=${p#*:}
  p=${p%%:*}
  mkdir -p "$scratch/run/installed-$p" "$scratch/run/built-$p"
  run_installed geometry-kitplay "$p" --script "$p.play" --trace "installed-$p.trace" --out "installed-$p" \
    </dev/null >/dev/null || fail "the installed geometry-kitplay $p failed"
  (cd "$scratch/run" && "$build_kitplay" "$p" --script "$p.play" --trace "built-$p.trace" --out "built-$p" \
    </dev/null >/dev/null) || fail "the build tree's kitplay $p failed"
  grep -q "^$drawn " "$scratch/run/built-$p.trace" || fail "the build tree's trace of $p has no $drawn"
  cmp "$scratch/run/installed-$p.trace" "$scratch/run/built-$p.trace" || fail "the traces of $p differ"
  snapshots=$(ls "$scratch/run/built-$p")
  [ -n "$snapshots" ] || fail "the script of $p made no snapshot"
  for s in $snapshots; do
    cmp "$scratch/run/installed-$p/$s" "$scratch/run/built-$p/$s" || fail "snapshot $s of $p differs"
    # Something is drawn: not one colour all over.
    colours=$(convert "$scratch/run/built-$p/$s" -format '%k' info: 2>/dev/null)
    [ "${colours:-1}" -gt 1 ] || fail "snapshot $s of $p is one colour"
  done
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
