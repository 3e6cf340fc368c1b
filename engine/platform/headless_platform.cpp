#include "engine/platform/headless_platform.h"

#include "engine/core/engine.h"

namespace engine {

std::atomic<bool>& HeadlessPlatform::quit() {
  static std::atomic<bool> flag{false};
  return flag;
}

void HeadlessPlatform::Quit() { quit() = true; }

void HeadlessPlatform::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Instance().Frame(kFrameSeconds);
}

long HeadlessPlatform::Run(long frames) {
  quit() = false;
  long n = 0;
  while ((frames < 0 || n < frames) && !quit()) {
    Engine::Instance().Frame(kFrameSeconds);
    ++n;
  }
  return n;
}

}  // namespace engine
