#!/usr/bin/env bash
# Plays the 3D demo in its window as a person would, with no bot: synthetic X mouse input clicks
# Play and a car, waits out the countdown, holds the right steering button until the police or a
# parked car end the run, and goes back to the main menu from the game-over menu. Every wait is
# on the program's own log lines, never on the clock. The report line and the log must show a
# run that got past the countdown and turned, and the last frame must be a real picture.
#   drive_window_play.sh DRIVE TOOL WORKDIR
set -euo pipefail
drive=$1 tool=$2 work=$3
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work"
log=$work/log.txt

"$drive" --verbose --seed 4 --data-dir "$work/data" --screenshot "$work/menu.png" >"$work/report.json" 2>"$log" &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT

fail() {
  echo "drive_window_play: $*" >&2
  tail -n 20 "$log" >&2
  exit 1
}

# Until the log has a line with TEXT; the program ending first, or two minutes, is a failure.
await() {
  local deadline=$((SECONDS + 120))
  until grep -q -- "$1" "$log"; do
    kill -0 "$pid" 2>/dev/null || fail "the demo ended before \"$1\""
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"$1\" in the log"
    sleep 0.1
  done
}

window=$(xdotool search --sync --pid "$pid" --name "^Siren Dash Drive$" | head -n 1)
await "first frame on screen"
read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')

# Moves the mouse to a point of the window given as fractions of its size from the top left.
point() { xdotool mousemove --window "$window" "$(awk -v f="$1" -v s="$width" 'BEGIN{print int(f*s)}')" \
  "$(awk -v f="$2" -v s="$height" 'BEGIN{print int(f*s)}')"; }

# The portrait menu's places: Play, the red pickup, the right steering button, "Main menu".
point 0.5 0.708 && xdotool click 1
await "drive: choose a car"
sleep 1  # the car button lies where Play was: a click at once would be swallowed as a double tap
point 0.5 0.719 && xdotool click 1
await "drive: the run starts"
point 0.806 0.896 && xdotool mousedown 1
await "drive: the run is over"
xdotool mouseup 1
point 0.5 0.615 && xdotool click 1
await "drive: back to the main menu"
kill -TERM "$pid"
wait "$pid" || fail "the demo did not end cleanly"
trap - EXIT

cat "$work/report.json"
grep -Eq '^\{"car":2,"seconds_survived":[0-9.]+,"ended":"crashed into (parked_car|police_car)"\}$' "$work/report.json" ||
  fail "the report is not a run of the red pickup that ended in a crash"
survived=$(sed -E 's/.*"seconds_survived":([0-9.]+).*/\1/' "$work/report.json")
awk -v s="$survived" 'BEGIN{exit !(s > 3)}' || fail "the run lasted only $survived s, no longer than the countdown"
turned=$(sed -nE 's/.*the car turned ([0-9]+) degrees.*/\1/p' "$log")
[ "${turned:-0}" -ge 90 ] || fail "the car turned only ${turned:-0} degrees while the right button was held"
"$tool" colours "$work/menu.png" 200
