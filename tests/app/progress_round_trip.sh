#!/usr/bin/env bash
# The progress flags through the real program: an export from one data folder imported into a
# fresh one gives the next session the same coins and level; a damaged file is refused with exit
# code 1, a message, and the saves left as they were.
#   progress_round_trip.sh PROGRAM WORK
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/from" "$work/to"
printf '{"CoinCount":77}\n' > "$work/from/Coin.json"
printf '{"level":23,"levelType":0,"nextType":1}\n' > "$work/from/LocalLevel.json"

"$program" --data-dir "$work/from" --export-progress "$work/progress.json" > "$work/out.txt"
grep -q "progress exported to $work/progress.json" "$work/out.txt" || { echo "no word of the export: $(cat "$work/out.txt")"; exit 1; }

printf '{"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":-99999999999}}}' > "$work/damaged.json"
printf '{"CoinCount":5}\n' > "$work/to/Coin.json"
rc=0
"$program" --data-dir "$work/to" --import-progress "$work/damaged.json" 2> "$work/err.txt" || rc=$?
[ "$rc" = 1 ] || { echo "a damaged import gave exit code $rc, not 1"; exit 1; }
grep -q "Coin.json in it is damaged.*the saves are as they were" "$work/err.txt" ||
  { echo "no clear refusal: $(cat "$work/err.txt")"; exit 1; }
[ "$(cat "$work/to/Coin.json")" = '{"CoinCount":5}' ] || { echo "the refused import changed Coin.json"; exit 1; }

"$program" --data-dir "$work/to" --import-progress "$work/progress.json" > /dev/null
"$program" --headless --frames 2 --data-dir "$work/to" > "$work/session.txt"
grep -q "next level 23; 77 coins" "$work/session.txt" ||
  { echo "the imported progress did not come back: $(cat "$work/session.txt")"; exit 1; }
echo "progress round trip: exported, a damaged file refused, imported, and the next session has it"
