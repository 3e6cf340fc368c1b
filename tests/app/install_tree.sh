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
for program in siren-dash siren-dash-drive siren-dash-server; do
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
# The leaderboard server plays runs again with the game installed beside it.
coproc server { exec "$prefix/bin/siren-dash-server" --port 0 --data-dir "$data/server" 2>"$data/server.err"; }
line=""
read -r -t 60 line <&"${server[0]}" || true
kill "$server_PID" 2>/dev/null || true
wait "$server_PID" 2>/dev/null || true
[[ $line == *"listening on http://127.0.0.1:"* ]] || fail "the installed server did not start: $(tail -n 3 "$data/server.err")"
grep -qF "verifying with" "$data/server/server.log" && grep -qF "of $prefix/bin/siren-dash" "$data/server/server.log" ||
  fail "the installed server does not verify with the installed game: $(grep -m1 verifying "$data/server/server.log" || true)"
echo "install_tree: the programs installed and ran from $prefix"
