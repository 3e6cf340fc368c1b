#pragma once
// Moves what moves on its own between frames: particle systems age, move and emit, trails take
// their object's new position. Once a frame after LateUpdate, by the frame's game time, whether
// or not a window draws the frame: drawing only reads the result. Each enabled emitter and trail
// is listed here from its OnEnable to its OnDisable.
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class EffectAnimator : public SceneSystem {
 public:
  explicit EffectAnimator(Scene&);

  void Add(ParticleSystem* particles);
  void Remove(ParticleSystem* particles);
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);

  void OnPhase(FramePhase phase) override;

 private:
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
