/*
 * Plays a tape's frames with their recorded lengths, stopping at its end, at the frame limit or on
 * a quit.
 */
#include "engine/platform/replay_backend.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

long ReplayBackend::Run(long frames) {
  quit_ = false;
  long n = 0;
  // After a stop the remaining runs are still visited, but their inner loops end at once and n
  // stays put.
  for (const FrameTimeRun& run : tape_.frameTimes)
    for (uint32_t i = 0; i < run.count && !quit_ && !Engine::Instance().quitRequested() && (frames < 0 || n < frames); ++i, ++n)
      Engine::Instance().Frame(run.seconds);
  return n;
}

bool ReplayBackend::SaveScreenshot(const char* file) {
  Debug::LogError(std::string("--screenshot: a headless replay draws nothing, so ") + file + " is not written");
  return false;
}

}  // namespace engine
