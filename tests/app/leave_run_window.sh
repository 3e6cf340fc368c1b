#!/usr/bin/env bash
# Leaving a run through the real window with real X input: START, then the HUD's home button, then
# twelve seconds more. The run must not go on behind the start screen (no chase, no revive panel
# over it). A control run with START alone shows that the taps land where they should.
#   leave_run_window.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
fresh_work_and_assets

# Plays 25 s (1500 frames), taps START 4 s after the window is up and, with "home", the home
# button 2.5 s later; the last frame is SHOT.
play() {
  local shot=$1 home=$2
  local data=$work/data-$(basename "$shot" .png)
  mkdir -p "$data" && echo '{"islead":false}' > "$data/Lead.json"
  "$game" --frames 1500 --screenshot "$shot" --data-dir "$data" --assets "$assets" --seed 7 &
  local pid=$! window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$pid" --name "Siren Dash" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window" >&2; kill "$pid"; return 1; }
  local w h
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  w=$WIDTH h=$HEIGHT
  sleep 4
  xdotool mousemove --window "$window" $((w / 2)) $((h * 74 / 100)) click 1  # START
  if [ "$home" = home ]; then
    sleep 2.5
    xdotool mousemove --window "$window" $((w * 9 / 100)) $((h * 5 / 100)) click 1  # the HUD's home button
  fi
  wait "$pid"
}

# The plain start screen: its backdrop at the left edge and left of the car alike, where a revive
# panel would put its card and the run its field.
plain=(0.2,0.45 0.06,0.55)
play "$work/control.png" no
"$tool" compare "$work/control.png" "${plain[@]}" 30 442  # the run went on: its field, or its revive panel
play "$work/home.png" home
"$tool" compare "$work/home.png" "${plain[@]}" 0 12
"$tool" compare "$work/home.png" 0.5,0.735 0.06,0.55 60 442  # and the start button
