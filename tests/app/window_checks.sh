# Sourced by the window tests once the game runs: WIN is its window, PID its process, WORK the
# folder its --screenshot goes to (WORK/live.png), TOOL the test tool, and fail() is the caller's.
# The window is 540 × 960; points are its own pixels from the top-left.
at() { xdotool mousemove --window "$win" "$1" "$2"; }

# A screenshot of what is on screen now, as FILE.
shot() {
  rm -f "$work/live.png"
  for i in $(seq 600); do  # a sanitizer build on a busy machine can take seconds for a frame
    # Keys go to the window under the pointer; F12 again every 5 s, should the display drop one.
    [ $((i % 50)) = 1 ] && at 270 480 && xdotool key F12
    [ -s "$work/live.png" ] && { sleep 0.1; mv "$work/live.png" "$1"; return 0; }
    sleep 0.1
  done
  fail "no screenshot after F12"
}
# Polls (up to SECONDS) until CHECK holds for a fresh screenshot FILE.
until_shown() {
  local seconds=$1 file=$2; shift 2
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended: $(tail -n 5 "$work/game.log")"
    shot "$file"
    "$@" > /dev/null 2>&1 && return 0
    sleep 0.3
  done
  return 1
}
start_screen() { "$tool" compare "$1" 0.5,0.735 0.06,0.55 60 442 && "$tool" compare "$1" 0.06,0.55 0.94,0.55 0 12; }
in_play() { "$tool" near "$1" 0.868,0.052 9c6a34 40; }  # the rim of the HUD's pause button
