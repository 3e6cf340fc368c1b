/*
 * Forwards the public tween calls to the tween system of whichever scene is active at the moment
 * of the call, and keeps no tween state itself. Starting goes through System(), while handle
 * operations and queries go through Existing() and have no effect without a system. A handle
 * stores no scene, so one kept across a scene switch is looked up in the new scene and matches
 * nothing there.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// Starting a tween makes the active scene's system; querying never does.
TweenSystem* System() {
  Scene* scene = Engine::Instance().activeScene();
  if (!scene) {
    Debug::LogError("Tweens: no active scene to run the tween in");
    return nullptr;
  }
  return scene->GetSystem<TweenSystem>();
}

TweenSystem* Existing() {
  Scene* scene = Engine::Instance().activeScene();
  return scene ? scene->FindSystem<TweenSystem>() : nullptr;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      // The halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.25 * 0.25 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
  // Without a system the callback is dropped unrun, yet the handle still returns for chaining.
  if (TweenSystem* s = Existing()) s->SetOnComplete(*this, std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenSystem* s = Existing()) s->SetEase(*this, ease);
  return *this;
}

TweenHandle& TweenHandle::SetLink(Transform* owner) {
  if (TweenSystem* s = Existing()) s->SetLink(*this, owner);
  return *this;
}

bool TweenHandle::IsActive() const {
  TweenSystem* s = Existing();
  return s && s->IsActive(*this);
}

void TweenHandle::Kill(bool complete) {
  if (TweenSystem* s = Existing()) s->Kill(*this, complete);
}

TweenHandle Tweens::Scale(Transform* target, Vec3 endValue, float duration) {
  TweenSystem* s = System();
  // The empty handle has generation 0, which Find rejects, so chained calls on it do nothing.
  return s ? s->Start(TweenSystem::Kind::Scale, target, endValue, duration) : TweenHandle{};
}

TweenHandle Tweens::LocalMove(Transform* target, Vec3 endValue, float duration) {
  TweenSystem* s = System();
  return s ? s->Start(TweenSystem::Kind::LocalMove, target, endValue, duration) : TweenHandle{};
}

TweenHandle Tweens::ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
  TweenSystem* s = System();
  // The braces fill ShakeParams in its declared field order; swapping its two bools would still
  // compile.
  return s ? s->StartShake(target, duration, {strength, vibrato, randomness, snapping, fadeOut}) : TweenHandle{};
}

TweenHandle Tweens::Float(float from, float to, float duration, InlineFunction<void(float)> setter) {
  TweenSystem* s = System();
  return s ? s->StartFloat(from, to, duration, std::move(setter)) : TweenHandle{};
}

void Tweens::KillAll(Transform* target, bool complete) {
  if (TweenSystem* s = Existing()) s->KillAll(target, complete);
}

int Tweens::activeCount() {
  TweenSystem* s = Existing();
  return s ? s->activeCount() : 0;
}

}  // namespace engine
