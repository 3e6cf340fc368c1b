# Sourced by the window smoke tests: runs the calling script again under Xvfb when there is no
# display, and sets what the window build wants in a test (no sound device, no leak report).
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1280x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
# The system's libraries keep some memory to the end of the process; that is theirs, not ours:
# lsan.supp names them. Mesa's software driver also leaves a few hundred bytes from a module it has
# unloaded by then, which LeakSanitizer cannot name, so leaks are looked for only when asked
# (SIREN_WINDOW_LEAKS=1), for example on a machine with a real GL driver.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp}
if [ "${SIREN_WINDOW_LEAKS:-0}" = 1 ]; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
else
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
fi
# A fresh WORK folder; with no built art yet (ASSETS without atlas.json), a code-drawn atlas made by
# TOOL stands in and ASSETS points at it.
fresh_work_and_assets() {
  rm -rf "$work" && mkdir -p "$work"
  if [ ! -f "$assets/atlas.json" ]; then
    assets=$work/assets
    "$tool" atlas "$assets"
  fi
}
