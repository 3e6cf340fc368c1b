/*
 * Emits, ages and draws particles held in one vector. Play only arms the emitter; Simulate then
 * moves and expires the old particles before it emits new ones, and Draw reads what is left.
 * Enabling registers the emitter with the scene's EffectAnimator and disabling removes it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/effect_animator.h"
#include "engine/render/mesh_pass.h"

namespace engine {
namespace {

// Fits a picture into a square of side 1 keeping its proportions (a flame is taller than wide).
Vec2 Aspect(const Sprite* s) {
  if (!s || !s->inAtlas || s->width <= 0 || s->height <= 0) return Vec2(1);
  const float w = float(s->width), h = float(s->height);
  // The longer side becomes 1: a 30 by 60 picture gives (0.5, 1).
  return w > h ? Vec2(1, h / w) : Vec2(w / h, 1);
}

}  // namespace

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  // The burst waits for the next Simulate. Playing again before that sets it anew rather than
  // adding to it.
  pendingBurst_ = burst;
  ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Awake() { particles_.reserve(size_t(std::max(maxParticles, 0))); }

void ParticleSystem::Start() {
  if (playOnStart) Play();
}

void ParticleSystem::OnEnable() { scene()->GetSystem<EffectAnimator>()->Add(this); }

void ParticleSystem::OnDisable() {
  Stop();
  if (auto* animator = scene()->FindSystem<EffectAnimator>()) animator->Remove(this);
}

float ParticleSystem::Random01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and stays below 1.
  return float(seed_ >> 8) / float(1u << 24);
}

// Uniform over the unit sphere: an even height and an even turn about it.
Vec3 ParticleSystem::SphereDirection() {
  const float y = Random01() * 2 - 1;
  const float turn = Random01() * kTurn;
  // The clamp keeps the square root's argument from going negative.
  const float r = std::sqrt(std::max(0.f, 1 - y * y));
  return {r * std::cos(turn), y, r * std::sin(turn)};
}

void ParticleSystem::Emit(int count) {
  // Catches a maxParticles raised after Awake reserved the room.
  if (particles_.capacity() < size_t(maxParticles)) particles_.reserve(size_t(maxParticles));
  const Transform* t = transform();
  const Vec3 origin = t->position();
  const Vec3 dir3 = t->rotation() * Vec3(direction, 0);
  // The cone is an angle in the world's XY plane; any z the rotation gives the direction is
  // dropped.
  const float base = std::atan2(dir3.y, dir3.x);
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Vec3 way;
    if (shape == Shape::Sphere) {
      way = SphereDirection();
    } else {
      // A spread of 30 turns the way by -15 to +15 degrees.
      const float angle = base + (Random01() - 0.5f) * spreadDeg * kDeg2Rad;
      way = Vec3(std::cos(angle), std::sin(angle), 0);
    }
    // Speed varies from 0.6 to 1.4 times its setting, and lifetime below from 0.7 to 1.3 times.
    const float speed = startSpeed * (0.6f + 0.8f * Random01());
    particles_.push_back({origin, way * speed, 0.f, startLifetime * (0.7f + 0.6f * Random01())});
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    // At dt 0.1 the velocity keeps 0.85 of itself; the floor at 0 stops a long step from reversing
    // it.
    p.velocity *= std::max(0.f, 1.f - 1.5f * dt);  // a little drag: smoke slows, sparks settle
  }
  // Expiring comes before the playing check, so a stopped emitter's particles still die, and
  // before emission, so their places are free for new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  if (pendingBurst_ > 0) {
    Emit(pendingBurst_);
    pendingBurst_ = 0;
  }
  // Carries the fraction between frames: a rate of 30 at dt 1/60 adds 0.5 a call, so one particle
  // comes out every second call. Particles refused by maxParticles are not owed later.
  emitDebt_ += emissionRate * dt;
  const int whole = int(emitDebt_);
  emitDebt_ -= float(whole);
  Emit(whole);
}

void ParticleSystem::Draw(DrawContext& frame) {
  // A perspective camera takes the particles as 3D discs, without the sprite or sortingOrder.
  if (frame.perspective) {
    frame.meshes.AddParticles(*this, frame.cameraRight, frame.cameraUp);
    return;
  }
  const auto [uv, slot] = PictureOrPlain(sprite, TextureSlot::Disc);
  const Vec2 aspect = Aspect(sprite);
  for (const Particle& p : particles_) {
    const float t = p.age / p.life;
    const float size = startSize + (endSize - startSize) * t;
    const Vec2 half = size * 0.5f * aspect;
    frame.world.AddRect(0, sortingOrder, Vec2(p.position) - half, Vec2(p.position) + half, uv,
                        Lerp(startColor, endColor, t), slot);
  }
}

}  // namespace engine
