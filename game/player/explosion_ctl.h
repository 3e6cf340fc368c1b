#pragma once
// An explosion from the "Explosion" pool: plays its particle system when taken and goes back to the
// pool `delay` seconds (scaled) later. The template carries a ParticleSystem on itself or a child.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ExplosionCtl : public engine::Component {
 public:
  float delay = 0.8f;                           // seconds
  engine::ParticleSystem* explosion = nullptr;  // found on creation

  void Play();
  void DestoryEFX();

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine ReturnLater();
};

}  // namespace game
