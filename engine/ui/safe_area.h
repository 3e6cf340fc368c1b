#pragma once
// Keeps a widget clear of a notch, rounded corners and the home bar: an object with a SafeArea is
// laid out in the part of its parent's rectangle that lies inside the screen's safe area
// (Screen::safeInsets). A panel root with one keeps every edge-anchored child clear, while its
// full-screen backdrops, on objects without one, still reach the edges.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Rect;

class SafeArea final : public Component {};

// RECT (canvas units) cut to the safe area of a screen of SCREEN pixels, on a screen-space canvas
// whose units are SCALE pixels.
Rect InsideSafeArea(const Rect& rect, Vec2 screen, float scale);

}  // namespace engine
