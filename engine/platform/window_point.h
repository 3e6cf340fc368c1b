#pragma once
// The game's view fills the whole window or page, whatever its shape; window points (from the
// top-left, in the window system's points) map to screen pixels (from the lower-left) — those of
// the fixed screen inside the window while one is fixed (Screen::FixSize).
#include "engine/core/math.h"

namespace engine {

// `pixelsPerPoint` is drawable size / window size (2 on a high-DPI screen); `drawableH` is the
// drawable's height in pixels.
Vec2 WindowPointToScreen(Vec2 windowPoint, Vec2 pixelsPerPoint, int drawableH);

}  // namespace engine
