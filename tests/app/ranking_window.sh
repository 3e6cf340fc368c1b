#!/usr/bin/env bash
# A person at the real window with the mouse: opens the ranking from the start screen, plays a
# daily chase attempt from its play button and leaves it by the home button, is back in the
# career with the ranking showing the attempt, exports it, and closes the ranking. The career's
# saves stay byte for byte as they were; the kept attempt replays headless to the line the game
# logged when it kept it; the export is the kept replay. Real X input (xdotool); every wait polls.
#   ranking_window.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work/data" "$work/downloads"
data=$work/data
printf '{"CoinCount":4321}\n' > "$data/Coin.json"
printf '{"level":3,"levelType":0,"nextType":0}\n' > "$data/LocalLevel.json"
printf '{"CarID":2}\n' > "$data/CarIdFile.json"
printf '{"islead":false}\n' > "$data/Lead.json"
printf '{"HighestLevel":9,"LongestRun":300,"MostCoins":40}\n' > "$data/CareerBests.json"
sums() { (cd "$data" && sha256sum ./*.json); }
XDG_DOWNLOAD_DIR=$work/downloads "$game" --data-dir "$data" --assets "$assets" --frames 216000 \
  --screenshot "$work/live.png" 2> "$work/game.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true' EXIT

fail() { echo "ranking_window: $*" >&2; exit 1; }
win=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name "Siren Dash" | head -n 1) || fail "no game window"
source "$(dirname "$0")/window_checks.sh"
ranking() { "$tool" near "$1" 0.5,0.68 1a1f33 12; }    # the ranking's own backdrop, below its last rows

until_shown 90 "$work/start.png" start_screen "$work/start.png" || fail "no start screen"
at 270 835 && xdotool click 1  # the ranking button
until_shown 20 "$work/ranking.png" ranking "$work/ranking.png" || fail "the ranking button did not open the ranking"
before=$(sums)  # the career's own start has written its defaults by now
at 270 415 && xdotool click 1  # PLAY
until_shown 60 "$work/attempt.png" start_screen "$work/attempt.png" || fail "PLAY did not start an attempt"
grep -q "daily chase of" "$data/siren-dash.log" || fail "no attempt was begun: $(tail -n 5 "$data/siren-dash.log")"
at 270 706 && xdotool click 1  # START, in the attempt
until_shown 60 "$work/play.png" in_play "$work/play.png" || fail "START did not start the attempt's run"
sleep 1
at 46 50 && xdotool click 1  # home: the attempt is over
until_shown 30 "$work/back.png" ranking "$work/back.png" || fail "the attempt's end did not bring the ranking back"
kept=$(ls "$data"/daily/*-1.replay 2> /dev/null) || fail "no attempt kept under daily/"
[ -s "${kept%.replay}.score" ] || fail "no score beside $kept"
[ "$(sums)" = "$before" ] || fail "the career's saves changed: $(diff <(echo "$before") <(sums))"
at 442 170 && xdotool click 1  # EXPORT of the attempt
for i in $(seq 100); do ls "$work"/downloads/*.replay > /dev/null 2>&1 && break; sleep 0.1; done
exported=$(ls "$work"/downloads/*.replay 2> /dev/null) || fail "EXPORT wrote nothing to the downloads folder"
cmp -s "$exported" "$kept" || fail "$exported is not the kept attempt"
at 50 50 && xdotool click 1  # close
until_shown 20 "$work/closed.png" start_screen "$work/closed.png" || fail "closing the ranking did not show the start screen"
kill "$pid" && wait "$pid" || fail "the game did not close cleanly: $(tail -n 20 "$work/game.log")"
if grep -q "ERROR: AddressSanitizer" "$work/game.log"; then fail "$(grep -A 8 "ERROR: AddressSanitizer" "$work/game.log")"; fi
logged=$(grep -o "is kept as $kept {.*}" "$data/siren-dash.log" | sed 's/^.* {/{/') || fail "the kept attempt's line is not in the log"
replayed=$("$game" --replay "$kept" 2> /dev/null) || fail "the kept attempt does not replay"
[ "$replayed" = "$logged" ] || fail "the kept attempt plays differently: logged $logged, replayed $replayed"
echo "ranking_window: the ranking, an attempt from it, its export and its replay work with the mouse ($logged)"
