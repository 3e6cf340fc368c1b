#!/usr/bin/env bash
# A person at the real window, with the mouse and no bot: clicks START, drags the stick and sees
# the car turn, taps the home button and sees the start screen come back and stay. Input is real X
# input (xdotool); what the game shows is read from screenshots it writes on F12. Every wait polls.
#   window_input_smoke.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work/data"
"$game" --data-dir "$work/data" --assets "$assets" --seed 7 --frames 216000 --screenshot "$work/live.png" \
  2> "$work/game.log" &
pid=$!
# SDL turns the TERM into a quit: the game ends its frame and closes before the display goes.
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true' EXIT

fail() { echo "window_input_smoke: $*" >&2; exit 1; }
win=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name "Siren Dash" | head -n 1) || fail "no game window"
source "$(dirname "$0")/window_checks.sh"
car_size() { "$tool" extent "$1" ff3a40 45; }           # the red car, kept mid-screen by the camera

until_shown 90 "$work/start.png" start_screen "$work/start.png" || fail "no start screen"
at 270 706 && xdotool click 1  # START
until_shown 60 "$work/run.png" in_play "$work/run.png" || fail "START did not start a run"
sleep 0.5
at 270 360 && xdotool click 1  # the level card (gone by itself after 2 s)
until_shown 20 "$work/before.png" car_size "$work/before.png" || fail "no car in the middle of the screen"
read -r w0 h0 < <(car_size "$work/before.png")
[ "$h0" -gt "$w0" ] || fail "the car should point up the screen at the start, not ${w0}×${h0}"

# A thumb down low on the road, dragged to the right and held: the car turns to the right.
at 270 830 && xdotool mousedown 1
for x in 290 310 330 350 370 390 410; do at "$x" 830; sleep 0.05; done
turned() { read -r w h < <(car_size "$1") && [ "$w" -gt "$h" ]; }
until_shown 20 "$work/turned.png" turned "$work/turned.png" || { xdotool mouseup 1; fail "the car did not turn"; }
xdotool mouseup 1
read -r w1 h1 < <(car_size "$work/turned.png")
echo "window_input_smoke: the car was ${w0}×${h0} on screen, ${w1}×${h1} after the drag"

at 46 50 && xdotool click 1  # home
until_shown 20 "$work/home.png" start_screen "$work/home.png" || fail "home did not show the start screen"
sleep 2
shot "$work/stays.png"
start_screen "$work/stays.png" || fail "the start screen did not stay"
kill "$pid" && wait "$pid" || fail "the game did not close cleanly: $(tail -n 20 "$work/game.log")"
if grep -q "ERROR: AddressSanitizer" "$work/game.log"; then fail "$(grep -A 8 "ERROR: AddressSanitizer" "$work/game.log")"; fi
echo "window_input_smoke: START, the stick and home work with the mouse"
