#!/usr/bin/env bash
# A person's session at the real window, recorded: real X input (xdotool) starts a run and drags
# the stick, the window is resized as a window manager would (layout and the stick's place follow
# the new size) and the stick dragged again, each frame at the wall clock's time. Played back
# headless, and shown in a window (--window), it gives the same line.
#   window_replay.sh GAME TOOL ASSETS WORKDIR
set -euo pipefail
game=$1 tool=$2 assets=$3 work=$4
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work/data"
"$game" --data-dir "$work/data" --assets "$assets" --seed 7 --frames 2400 --record "$work/session.replay" \
  --screenshot "$work/live.png" > "$work/recorded.txt" 2> "$work/game.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true' EXIT
fail() { echo "window_replay: $*" >&2; exit 1; }
win=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name "Siren Dash" | head -n 1) || fail "no game window"
at() { xdotool mousemove --window "$win" "$1" "$2"; }
start_screen() { "$tool" compare "$1" 0.5,0.735 0.06,0.55 60 442 && "$tool" compare "$1" 0.06,0.55 0.94,0.55 0 12; }
in_play() { "$tool" near "$1" 0.868,0.052 9c6a34 40; }
# Polls (up to 60 s) until CHECK holds for a fresh F12 picture.
until_shown() {
  local check=$1 end=$((SECONDS + 60))
  while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended early: $(tail -n 5 "$work/game.log")"
    rm -f "$work/live.png"
    at 270 480 && xdotool key F12
    for i in $(seq 50); do [ -s "$work/live.png" ] && break; sleep 0.1; done
    sleep 0.1
    [ -s "$work/live.png" ] && "$check" "$work/live.png" > /dev/null 2>&1 && return 0
  done
  return 1
}
until_shown start_screen || fail "no start screen"
at 270 706 && xdotool click 1  # START
until_shown in_play || fail "START did not start a run"
at 270 360 && xdotool click 1  # the level card
at 270 830 && xdotool mousedown 1
for x in 290 310 330 350 370 390; do at "$x" 830; sleep 0.05; done
sleep 1
xdotool mouseup 1
xdotool windowsize "$win" 720 1000
sleep 0.5
at 360 900 && xdotool mousedown 1
for x in 340 320 300 280; do at "$x" 890; sleep 0.05; done
sleep 0.5
xdotool mouseup 1
wait "$pid" || fail "the recording ended badly: $(tail -n 5 "$work/game.log")"
trap - EXIT
recorded=$(cat "$work/recorded.txt")
played=$("$game" --replay "$work/session.replay" --assets "$assets" 2>> "$work/game.log")
[[ $recorded == *'"state_hash":'* ]] || fail "no state hash in the recording's line: $recorded"
[ "$played" = "$recorded" ] || fail "the replay played differently: recorded $recorded, replayed $played"
grep -Eq "replaying .*, [1-9][0-9]* screen changes?$" "$work/game.log" || fail "the resize is not on the tape: $(grep replaying "$work/game.log")"
shown=$("$game" --replay "$work/session.replay" --window --assets "$assets" 2>> "$work/game.log")
[ "$shown" = "$recorded" ] || fail "the replay in a window played differently: recorded $recorded, shown $shown"
echo "window_replay: $recorded"
