#include "engine/render/particle_system.h"

namespace engine {

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  // Nothing is simulated yet; the drawing pass will keep its particles here.
}

void ParticleSystem::OnDisable() { Stop(); }

}  // namespace engine
