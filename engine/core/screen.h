#pragma once
// The size of the drawing surface in pixels, and the part of it no notch, rounded corner or home
// bar covers (the safe area); the window backend updates both when the window or the page changes.
// Screen pixels count from the lower-left corner.
#include "engine/core/math.h"

namespace engine {

// How far the unsafe parts reach in from each edge, in screen pixels.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  // Sizes of 0 or less keep the current one.
  static void SetSize(int width, int height);

  static ScreenInsets safeInsets();
  // The insets as last set, before they are fitted to the size.
  static ScreenInsets givenInsets();
  // Negative insets count as 0; an inset pair wider than the screen is cut to leave it a pixel.
  static void SetSafeInsets(ScreenInsets insets);

  // Grows by one whenever the size or the safe area changes: a cache of anything derived from
  // the screen compares it with the value it was made at.
  static unsigned changes();
};

// The current screen's size in pixels.
Vec2 ScreenSize();

}  // namespace engine
