#!/usr/bin/env bash
# Drives the 3D demo in its window under a display (Xvfb when there is none): the bot picks a
# car, counts down and drives through the town with the police after it; the screenshot of the
# chase must be a real picture and the bot's report line a real run.
#   drive_window_smoke.sh DRIVE TOOL WORKDIR
set -euo pipefail
drive=$1 tool=$2 work=$3
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work"
"$drive" --bot --frames 900 --seed 3 --screenshot "$work/chase.png" --data-dir "$work/data" >"$work/report.json"
cat "$work/report.json"
grep -Eq '^\{"car":[12],"seconds_survived":[0-9.]+,"ended":"(frame limit|crashed into [a-z_]+)"\}$' "$work/report.json" ||
  { echo "drive_window_smoke: the bot did not report a run" >&2; exit 1; }
"$tool" colours "$work/chase.png" 200
