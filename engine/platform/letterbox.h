#pragma once
// The game is drawn portrait, 9:16: the largest such rectangle inside a window or canvas, centred,
// in the surface's pixels. Both window backends place the picture with it.
namespace engine {

struct ViewRect {
  int x = 0, y = 0, width = 1, height = 1;
};

ViewRect Letterbox(int surfaceWidth, int surfaceHeight);

}  // namespace engine
