#include "engine/render/effect_animator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// The order is nobody's business (each emitter draws its own random numbers), so a removal
// swaps the last one in.
template <class T>
void Unlist(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

EffectAnimator::EffectAnimator(Scene&) {
  particles_.reserve(256);
  trails_.reserve(256);
}

void EffectAnimator::Add(ParticleSystem* particles) { particles_.push_back(particles); }
void EffectAnimator::Remove(ParticleSystem* particles) { Unlist(particles_, particles); }
void EffectAnimator::Add(TrailRenderer* trail) { trails_.push_back(trail); }
void EffectAnimator::Remove(TrailRenderer* trail) { Unlist(trails_, trail); }

void EffectAnimator::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  const float dt = Time::deltaTime();
  // One destroyed this frame is still listed until its OnDisable at the frame's end.
  for (ParticleSystem* p : particles_)
    if (p->isActiveAndEnabled()) p->Simulate(dt);
  for (TrailRenderer* t : trails_)
    if (t->isActiveAndEnabled()) t->Sample(dt);
}

}  // namespace engine
