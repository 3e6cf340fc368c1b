# Sourced by the window smoke tests: runs the calling script again under Xvfb when there is no
# display, and sets what the window build wants in a test (no sound device, no leak report).
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1280x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
# Mesa and X keep some memory to the end of the process; that is theirs, not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
