#pragma once
// Where one of the demo's widgets sits on the screen: a point anchored to the screen (0..1 each
// way from the lower left), an offset from it and a size, both in pixels of a 540 × 960 portrait
// screen and scaled with the screen's height. A widget without a DemoRect uses its nearest
// parent's, so a button's label is centred on the button. A higher `order` is drawn in front.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace demo {

struct ScreenPlace {
  static constexpr float kReferenceHeight = 960;

  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{0};
  engine::Vec2 size{200, 60};
  int order = 0;

  // The rectangle in screen pixels from the lower left, for a screen of width × height pixels.
  void Resolve(int width, int height, engine::Vec2& min, engine::Vec2& max) const {
    const float scale = float(height) / kReferenceHeight;
    const engine::Vec2 centre = anchor * engine::Vec2(float(width), float(height)) + offset * scale;
    min = centre - size * scale * 0.5f;
    max = centre + size * scale * 0.5f;
  }
};

class DemoRect : public engine::Component {
 public:
  explicit DemoRect(ScreenPlace p = {}) : place(p) {}
  ScreenPlace place;
};

}  // namespace demo
