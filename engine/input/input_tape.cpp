/*
 * Keeps frame times as runs: a frame joins the last run only when its time is exactly equal, so
 * the run counts add up to the number of frames.
 */
#include "engine/input/input_tape.h"

#include <cmath>

namespace engine {

double TapeFrameSeconds(double measured) { return std::round(measured * 1e6) / 1e6; }

uint64_t InputTape::frameCount() const {
  uint64_t n = 0;
  for (const FrameTimeRun& run : frameTimes) n += run.count;
  return n;
}

void InputTape::AddFrame(double seconds) {
  if (!frameTimes.empty() && frameTimes.back().seconds == seconds && frameTimes.back().count < UINT32_MAX) {
    ++frameTimes.back().count;
    return;
  }
  frameTimes.push_back({1, seconds});
}

}  // namespace engine
