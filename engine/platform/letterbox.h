#pragma once
// The game's view inside a window of any shape: the largest 9:16 rectangle, centred, with black
// bars on the other sides; and window points mapped into that view.
#include "engine/core/math.h"

namespace engine {

struct Letterbox {
  int x = 0, y = 0;           // lower-left corner in drawable pixels
  int width = 1, height = 1;  // at least one pixel each

  // `drawableW` × `drawableH` pixels; aspect is width / height of the view.
  static Letterbox Fit(int drawableW, int drawableH, double aspect = 9.0 / 16.0);
  // A point in window coordinates (points from the top-left, as the window system gives them) to
  // view pixels from the view's lower-left corner. `pixelsPerPoint` is drawable size / window size.
  Vec2 ToView(Vec2 windowPoint, Vec2 pixelsPerPoint, int drawableH) const;
};

}  // namespace engine
