/*
 * Drives the engine in a plain loop, telling each frame that 1/60 s has passed however long it
 * really took.
 */
#include "engine/platform/headless_platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

std::atomic<bool>& HeadlessPlatform::quit() {
  static std::atomic<bool> flag{false};
  return flag;
}

void HeadlessPlatform::Quit() { quit() = true; }

// Runs exactly this many frames; unlike Run, it ignores quit requests.
void HeadlessPlatform::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Instance().Frame(kFrameSeconds);
}

long HeadlessPlatform::Run(long frames) {
  // Cleared on entry, so a Quit made before Run has no effect on it.
  quit() = false;
  long n = 0;
  while ((frames < 0 || n < frames) && !quit() && !Engine::Instance().quitRequested()) {
    Engine::Instance().Frame(kFrameSeconds);
    ++n;
  }
  return n;
}

long HeadlessBackend::Run(long frames) { return HeadlessPlatform::Run(frames); }
void HeadlessBackend::Quit() { HeadlessPlatform::Quit(); }
bool HeadlessBackend::SaveScreenshot(const char* file) {
  Debug::LogError(std::string("--screenshot: a headless run draws nothing, so ") + file + " is not written");
  return false;
}

}  // namespace engine
