#pragma once
// The frame around the widget keys have focused: a bright band between two dark rims, so it reads
// on light, dark and yellow art alike, drawn over its canvas.
#include "engine/core/color.h"
#include "engine/render/drawable.h"

namespace engine {

class FocusRing : public Drawable {
 public:
  const Component* target = nullptr;  // a widget; nothing drawn without one
  Color band{1, 0.83f, 0.1f, 1};
  Color rim{0.05f, 0.05f, 0.1f, 1};
  float bandPixels = 4, rimPixels = 2, gapPixels = 4;

  void Draw(DrawContext& frame) override;
};

}  // namespace engine
