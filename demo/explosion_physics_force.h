#pragma once
// Pushes every rigid body within 20 m of a fresh explosion outwards and up, once, a frame after
// the explosion appears.
#include "engine/core/component.h"

namespace demo {

class ExplosionPhysicsForce : public engine::Component {
 public:
  float explosionForce = 4;

  static constexpr float kMultiplier = 2;
  static constexpr float kRadius = 20;

  void Start() override;

 private:
  engine::Routine Push();
};

}  // namespace demo
