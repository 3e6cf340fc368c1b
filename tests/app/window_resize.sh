#!/usr/bin/env bash
# The real window build resized at run time, by the X server as a window manager would: to a tall
# phone shape (720×1600) and to a wide one (1200×900, 4:3). Each time the last frame must be as big
# as the window and show no black band on any edge. Also a window opened at 768×1024 (3:4).
#   window_resize.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1700x24" "$0" "$@"
fi
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
fresh_work_and_assets
shoot() {  # NAME W H: plays, resizes the window to W×H as soon as it is up, shoots the last frame
  local name=$1 w=$2 h=$3
  "$game" --bot --frames 480 --screenshot "$work/$name.png" --data-dir "$work/data-$name" --assets "$assets" --seed 7 \
    >"$work/$name.log" 2>&1 &
  local pid=$!
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  xdotool windowsize "$window" "$w" "$h"
  wait "$pid"
  "$tool" bands "$work/$name.png" "$w" "$h"
  "$tool" colours "$work/$name.png" 200
}
shoot tall 720 1600
shoot wide 1200 900
shoot tablet 768 1024
