#pragma once
// Where a window or a page says its drawing surface changed: a new size (a resize, a phone
// turned, fullscreen) or a new safe area. It goes through the input seam first, since layout
// and play follow the screen: a recording keeps the change at its frame, and a replay applies
// its own recorded changes instead of the live ones.
#include "engine/core/screen.h"

namespace engine {

void ResizeScreen(int width, int height, ScreenInsets insets);
// The size only; the safe area stays as it is.
void ResizeScreen(int width, int height);

}  // namespace engine
