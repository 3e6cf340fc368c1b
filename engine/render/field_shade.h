#pragma once
// Dims what the main camera shows beyond its fixed play field (Camera::fieldAspect), over the
// world and under every widget: the world there is seen but out of play. Draws nothing while
// the camera has no fixed field or the field fills the screen.
#include "engine/core/color.h"
#include "engine/render/drawable.h"

namespace engine {

class FieldShade : public Drawable {
 public:
  Color color{0, 0, 0, 0.45f};
  Color edge{1, 1, 1, 0.18f};  // a hairline along the field's sides
  float edgePixels = 2;

  void Draw(DrawContext& frame) override;
};

}  // namespace engine
