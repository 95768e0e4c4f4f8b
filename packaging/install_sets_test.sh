#!/usr/bin/env bash
# Which Debian packages a first run asks for, on a machine where dpkg knows of none installed:
# `./run kitplay --list` (what `./run PROGRAM` does before its program) must ask for the base set
# only, no web toolchain, browser or test tools; `tools/install-deps base test web` for all.
# apt-get and sudo are stand-ins that write down what they were asked; the build is the real one.
#
# install_sets_test.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
set -uo pipefail
source=$1
build=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/bin"
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$scratch/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$scratch/apt-get.log"
STUB
cat >"$scratch/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$scratch/bin/"*

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
asked() { sed -n 's/^install -y -qq --no-install-recommends //p' "$scratch/apt-get.log" | tr ' ' '\n'; }

PATH=$scratch/bin:$PATH BUILD_DIR=$build "$source/run" kitplay --list >"$scratch/list" 2>"$scratch/run.log" ||
  { cat "$scratch/run.log" >&2; fail "./run kitplay --list failed"; }
grep -qx free_rect "$scratch/list" || fail "./run kitplay --list does not name free_rect"
for wanted in cmake g++ libsdl2-dev libfreetype-dev fonts-liberation2 libgl1-mesa-dri libpng-dev; do
  asked | grep -qx "$wanted" || fail "./run did not ask for $wanted: $(asked | tr '\n' ' ')"
done
for unwanted in emscripten chromium nodejs npm libgtest-dev libbenchmark-dev xvfb xdotool imagemagick dpkg-dev; do
  if asked | grep -qx "$unwanted"; then fail "./run asked for $unwanted"; fi
done

: >"$scratch/apt-get.log"
PATH=$scratch/bin:$PATH "$source/tools/install-deps" base test web 2>"$scratch/all.log" || true
for wanted in cmake libgtest-dev xvfb dpkg-dev desktop-file-utils emscripten chromium; do
  asked | grep -qx "$wanted" || fail "install-deps base test web did not ask for $wanted"
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "./run asks for the base set only; ./test's sets ask for all"
