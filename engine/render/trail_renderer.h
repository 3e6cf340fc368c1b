#pragma once
// A fading ribbon behind a moving object (skid marks). Turn it on and off with SetEnabled.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  float time = 0.3f;    // seconds a point of the trail lasts
  float width = 0.05f;  // world units
  Color color;

  // Drops the trail drawn so far (after a teleport, so no streak crosses the screen).
  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }

 private:
  int clearCount_ = 0;
};

}  // namespace engine
