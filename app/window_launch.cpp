/*
 * Names the fonts and opens the desktop window, turning a failed start into a null pointer the
 * caller must check.
 */
#include "app/window_launch.h"

#include <cstdio>

#include "engine/core/log.h"

namespace app {

std::vector<std::string> DefaultFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

std::unique_ptr<engine::SdlPlatform> OpenWindow(const char* program, const engine::SdlPlatformConfig& config) {
  std::string error;
  auto window = engine::SdlPlatform::Create(config, error);
  if (!window) {
    // The log gets the bare reason; the line on stderr is printed whatever the log level.
    engine::Debug::Write(engine::LogLevel::Log, error);
    std::fprintf(stderr, "%s: %s; run with --headless to play without a window\n", program, error.c_str());
  }
  return window;
}

}  // namespace app
