#pragma once
// A particle emitter. For now it keeps the emitter's state; drawing comes later.
// Play on an inactive object (or a disabled emitter) does nothing; deactivating stops it.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  Color startColor;
  float emissionRate = 30;     // particles per second
  float startLifetime = 0.5f;  // seconds
  float startSpeed = 1;        // world units per second
  float startSize = 0.1f;      // world units

  void Play();
  // Stops emitting; particles already out live on (until Clear).
  void Stop();
  // Removes the particles already out.
  void Clear();
  bool isPlaying() const { return playing_; }
  // How many times Play took effect, for tests and debugging.
  int playCount() const { return playCount_; }

  void OnDisable() override;

 private:
  int playCount_ = 0;
  bool playing_ = false;
};

}  // namespace engine
