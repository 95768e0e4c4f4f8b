#!/usr/bin/env bash
# The README's install recipe as a new user runs it: a fresh clone of the repository's committed
# state, the blocks under "<!-- recipe: install -->" and "<!-- recipe: environment -->" of that
# clone's README.md run as they stand, in one shell, with HOME in a scratch folder; then what
# they installed is checked, and the block under "<!-- recipe: uninstall -->" must remove it all.
#
# readme_recipe_test.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source=$1
scratch=$2

# The shell block that follows the marker line "<!-- recipe: NAME -->" in README $2.
recipe_block() {
  awk -v marker="<!-- recipe: $1 -->" '
    $0 == marker { found = 1; next }
    found && !inside && /^```/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }' "$2"
}

rm -rf "$scratch"
mkdir -p "$scratch/home"
clone=$scratch/clone
git clone --quiet "$source" "$clone" || { echo "FAIL: git clone $source" >&2; exit 1; }
readme=$clone/README.md
for block in install environment uninstall; do
  [ -n "$(recipe_block $block "$readme")" ] || { echo "FAIL: README.md has no recipe block '$block'" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The blocks run in a login-like shell of their own: stop at the first failing command.
cat >"$scratch/recipe.sh" <<EOF
set -eo pipefail
cd "$clone"
$(recipe_block install "$readme")
$(recipe_block environment "$readme")
echo "PREFIX=\$PREFIX"
echo "PATH=\$PATH"
EOF
echo "--- the recipe:"
cat "$scratch/recipe.sh"
start=$(date +%s)
if ! HOME=$scratch/home bash "$scratch/recipe.sh" >"$scratch/recipe.log" 2>&1; then
  tail -n 30 "$scratch/recipe.log" >&2
  echo "FAIL: the README's install recipe failed" >&2
  exit 1
fi
echo "the recipe ran in $(($(date +%s) - start)) s; build steps: $(grep -o '^\[[0-9]*/[0-9]*\]' "$scratch/recipe.log" | tail -n 1)"
prefix=$(sed -n 's/^PREFIX=//p' "$scratch/recipe.log")
path=$(sed -n 's/^PATH=//p' "$scratch/recipe.log")
case $prefix in
  "$scratch"/*) ;;
  *) echo "FAIL: the recipe installed into $prefix, outside the scratch HOME" >&2; exit 1 ;;
esac

# What was installed: each program, the player, an entry, icons and a manual page for each.
manifest=$clone/build/install_manifest.txt
[ -s "$manifest" ] || fail "no install manifest"
mapfile -t programs < <(HOME=$scratch/home PATH=$path geometry-kitplay --list 2>/dev/null | grep -v ' ')
[ ${#programs[@]} -eq 7 ] || fail "geometry-kitplay from PATH names ${#programs[@]} programs: ${programs[*]}"
for p in "${programs[@]}"; do
  for f in bin/geometry-$p share/applications/geometry-$p.desktop share/man/man1/geometry-$p.1.gz \
           share/icons/hicolor/32x32/apps/geometry-$p.png share/icons/hicolor/48x48/apps/geometry-$p.png \
           share/icons/hicolor/256x256/apps/geometry-$p.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  # Found on PATH, started without a display: it ends with 1 and says why.
  (cd "$scratch" && env -i HOME="$scratch/home" PATH="$path" "geometry-$p" </dev/null >/dev/null 2>"$scratch/$p.stderr")
  status=$?
  [ $status -eq 1 ] && grep -q . "$scratch/$p.stderr" ||
    fail "geometry-$p from PATH without a display: exit $status: $(cat "$scratch/$p.stderr")"
done
[ -f "$prefix/share/doc/geometry-programs/README.md" ] || fail "the user's guide is not installed"
# Every file under the prefix is in the manifest (its last line has no newline).
listed=$(grep -c '' "$manifest")
installed=$(find "$prefix" -type f | wc -l)
[ "$installed" -eq "$listed" ] || fail "$installed files under the prefix, $listed in the manifest"

# The uninstall block, in the clone, leaves no file behind.
if ! (cd "$clone" && HOME=$scratch/home bash -eo pipefail -c "$(recipe_block uninstall "$readme")"); then
  fail "the uninstall block failed"
fi
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "left after the uninstall: $left"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the README's recipe installs, runs and uninstalls"
