#pragma once
// What both programs do to open the desktop window: the glyph fallback chain, the platform, and
// the one line a player sees when there is no display or no GL.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"

namespace app {

// The fonts texts are drawn with, in fallback order (Latin, then Chinese and Japanese).
std::vector<std::string> DefaultFonts();

// The window for `program`, or nullptr once the reason has been logged and printed to stderr with
// the hint to use --headless.
std::unique_ptr<engine::SdlPlatform> OpenWindow(const char* program, const engine::SdlPlatformConfig& config);

}  // namespace app
