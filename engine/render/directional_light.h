#pragma once
// The sun of a 3D scene: light along the object's forward (+z) direction, plus the ambient light
// that reaches every face. The first active one in the scene lights every mesh; without one the
// meshes get a default sun from high over the left shoulder.
#include "engine/core/color.h"
#include "engine/render/drawable.h"

namespace engine {

class DirectionalLight : public Drawable {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambient{0.42f, 0.45f, 0.52f, 1};

  // Lights the frame's meshes.
  void Draw(DrawContext& frame) override;
};

}  // namespace engine
