#!/usr/bin/env bash
# Runs the real window build for a few seconds of bot play under a display (Xvfb when there is
# none) and checks the screenshots are real pictures, with the start screen's panel where it belongs.
#   window_smoke.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
fresh_work_and_assets
"$game" --frames 60 --screenshot "$work/splash.png" --data-dir "$work/data" --assets "$assets" --seed 7
"$tool" colours "$work/splash.png" 200
# Past the splash's two seconds: the start screen, laid out on the screen rather than in the world.
"$game" --frames 200 --screenshot "$work/start.png" --data-dir "$work/data" --assets "$assets" --seed 7
"$tool" colours "$work/start.png" 200
bg_left=0.06,0.55 bg_right=0.94,0.55 start=0.5,0.735 shop=0.185,0.87
"$tool" compare "$work/start.png" "$bg_left" "$bg_right" 0 12   # its backdrop covers the screen edge to edge
"$tool" compare "$work/start.png" "$start" "$bg_left" 60 442    # the start button low in the middle
"$tool" compare "$work/start.png" "$shop" "$bg_left" 60 442     # the shop button in the lower left
"$game" --bot --frames 420 --screenshot "$work/play.png" --data-dir "$work/data" --assets "$assets" --seed 7 \
  --verbose 2> "$work/play.log"
# Music and effects went through the mixer without a decoding complaint.
if grep -q "cannot decode" "$work/play.log"; then
  grep "cannot decode" "$work/play.log" >&2
  exit 1
fi
"$tool" colours "$work/play.png" 200
