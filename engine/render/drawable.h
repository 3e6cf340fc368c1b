#pragma once
// A component that draws. The scene keeps every enabled, active one in its draw list, in scene
// order, and the renderer asks each in turn to add what it shows to the frame; a new kind of
// picture is a new Drawable, with nothing to change in the renderer.
#include "engine/core/component.h"

namespace engine {

struct DrawContext;

class Drawable : public Component {
 public:
  Drawable() { drawn_ = true; }

  // Adds this frame's quads (or meshes) to `frame`. Called once per drawn frame, only while
  // enabled and active. Drawing reads the scene and changes nothing in it: what moves on its own
  // (particles, a trail's points) has moved in the frame's update already.
  virtual void Draw(DrawContext& frame) = 0;
};

}  // namespace engine
