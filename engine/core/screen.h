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
  // The drawing surface's size; sizes of 0 or less keep the current one.
  static void SetSize(int width, int height);

  // A screen of fixed size inside the drawing surface (the display): from now on width() and
  // height() are WIDTH × HEIGHT whatever the display's size, and the fixed screen sits in the
  // display's middle, as large as it fits; the display beyond it is still drawn on. What lays
  // itself out or takes input in screen pixels is then the same on every display. Sizes of 0 or
  // less go back to the display's own.
  static void FixSize(int width, int height);
  static bool fixed();
  // The drawing surface's size in its own pixels.
  static Vec2 displaySize();
  // A point of the display (its pixels from the lower-left corner) in screen pixels: the same
  // point unless the screen is fixed.
  static Vec2 FromDisplay(Vec2 displayPoint);
  // The lower-left and upper-right corners of a display of DISPLAY pixels, in screen pixels:
  // (0, 0) and DISPLAY unless the screen is fixed.
  static void DisplayBounds(Vec2 display, Vec2& min, Vec2& max);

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
