#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed programs from there: both are
# installed, the game finds its assets under the prefix, and the assets hold only what the
# programs read (no build files, SVG sources or contact sheet).
# Usage: install_tree.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
fail() { echo "install_tree: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in siren-dash siren-dash-drive; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
assets=$prefix/share/siren-dash/assets
for wanted in atlas.json atlas.png terms.csv audio config; do
  [ -e "$assets/$wanted" ] || fail "$wanted is missing from the installed assets"
done
stray=$(cd "$assets" && find . \( -name CMakeFiles -o -name cmake_install.cmake -o -name '*.svg' \
  -o -name 'contact_sheet*' \) -print)
[ -z "$stray" ] || fail "the installed assets hold files no program reads: $stray"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
"$prefix/bin/siren-dash" --headless --bot --seed 1 --frames 300 --data-dir "$data/game" >/dev/null \
  2>"$data/game.err" || fail "the installed game failed: $(tail -n 3 "$data/game.err")"
# The game's log names the asset folder it found.
grep -qF "assets from $assets" "$data/game/siren-dash.log" ||
  fail "the installed game did not read the installed assets: $(grep -m1 'assets' "$data/game/siren-dash.log" || true)"
"$prefix/bin/siren-dash-drive" --headless --bot --seed 1 --frames 300 --data-dir "$data/drive" >/dev/null \
  2>"$data/drive.err" || fail "the installed demo failed: $(tail -n 3 "$data/drive.err")"
echo "install_tree: both programs installed and ran from $prefix"
