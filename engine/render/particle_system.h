#pragma once
// A particle emitter. Particles live in world space; they advance by the frame's game time after
// LateUpdate (effect_animator.h), headless too, and are drawn where they are then. Play on an
// inactive object (or a disabled emitter) does nothing; deactivating stops it. A cone emits in the
// emitter's own plane (the 2D game's sparks and smoke); a sphere emits every way in 3D (a burst in
// a 3D scene, drawn facing the camera).
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

class Sprite;

class ParticleSystem : public Drawable {
 public:
  enum class Shape { Cone, Sphere };

  Color startColor;
  Color endColor{1, 1, 1, 0};  // faded towards over a particle's life
  float emissionRate = 30;     // particles per second
  float startLifetime = 0.5f;  // seconds
  float startSpeed = 1;        // world units per second
  float startSize = 0.1f;      // world units
  float endSize = 0.1f;        // world units at the end of life
  int burst = 0;               // particles emitted at once on Play (an explosion)
  float spreadDeg = 30;        // emission cone around `direction`; 360 for every way
  Vec2 direction{0, -1};       // in the emitter's own frame
  Shape shape = Shape::Cone;
  bool playOnStart = false;  // plays once its object is in the scene (an explosion placed there)
  int maxParticles = 64;
  int sortingOrder = 0;
  Sprite* sprite = nullptr;  // each particle's picture, tinted; nullptr draws soft discs

  struct Particle {
    Vec3 position, velocity;
    float age, life;
  };

  void Play();
  // Stops emitting; particles already out live on (until Clear).
  void Stop();
  // Removes the particles already out.
  void Clear();
  bool isPlaying() const { return playing_; }
  // How many times Play took effect, for tests and debugging.
  int playCount() const { return playCount_; }

  // Ages, moves and emits; called once a frame while enabled and active.
  void Simulate(float deltaTime);
  const std::vector<Particle>& particles() const { return particles_; }

  // Room for every particle is taken here, when the pools fill, so drawing never allocates.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Each particle as a quad of its size and colour at its age.
  void Draw(DrawContext& frame) override;

 private:
  void Emit(int count);
  Vec3 SphereDirection();
  float Random01();

  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  int pendingBurst_ = 0;
  uint32_t seed_ = 0x9e3779b9u;  // its own sequence: drawing never moves the game's random source
  int playCount_ = 0;
  bool playing_ = false;
};

}  // namespace engine
