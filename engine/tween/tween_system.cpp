#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// One counter for every scene: a handle kept across a scene switch can never name a new tween.
uint32_t NextGeneration() {
  static uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

}  // namespace

struct TweenSystem::Slot {
  Kind kind = Kind::Scale;
  Ease ease = Ease::OutQuad;
  Transform* target = nullptr;  // what it writes; nullptr for Float
  Transform* link = nullptr;    // the object it dies with
  Vec3 start{0};
  Vec3 end{0};
  float duration = 0;
  float elapsed = 0;
  uint32_t generation = 0;  // 0: free
  uint64_t bornPass = 0;    // a tween started during a pass first moves on the next one
  bool started = false;     // start value read
  // Shake: the offset runs from `shakeFrom` to `shakeTo` during segment `segment` of `segments`.
  ShakeParams shake;
  int segments = 0;
  int segment = 0;
  float angle = 0;
  Vec2 shakeFrom{0};
  Vec2 shakeTo{0};
  InlineFunction<void(float)> setter;
  InlineFunction<void()> onComplete;
};

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {
  slots_.reserve(256);
  free_.reserve(256);
}

TweenSystem::~TweenSystem() = default;

TweenSystem::Slot* TweenSystem::Find(TweenHandle h) {
  if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
  Slot& s = slots_[h.index];
  return s.generation == h.generation ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(TweenHandle h) const { return const_cast<TweenSystem*>(this)->Find(h); }

uint32_t TweenSystem::Acquire() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  Slot& s = slots_[index];
  s = Slot{};
  s.generation = NextGeneration();
  s.bornPass = inPass_ ? pass_ : 0;
  ++live_;
  return index;
}

void TweenSystem::Release(uint32_t index) {
  Slot& s = slots_[index];
  s.generation = 0;
  s.target = s.link = nullptr;
  s.setter.Reset();
  s.onComplete.Reset();
  free_.push_back(index);
  --live_;
}

void TweenSystem::Watch(Transform* target) {
  assert(target->gameObject()->scene() == &scene_ && "tween target belongs to another scene");
}

TweenHandle TweenSystem::Start(Kind kind, Transform* target, Vec3 endValue, float duration) {
  assert(target && (kind == Kind::Scale || kind == Kind::LocalMove));
  if (target->gameObject()->destroyed()) return {};
  Watch(target);
  uint32_t i = Acquire();
  Slot& s = slots_[i];
  s.kind = kind;
  s.target = s.link = target;
  s.end = endValue;
  s.duration = std::max(0.f, duration) * durationScale;
  return {i, s.generation};
}

TweenHandle TweenSystem::StartShake(Transform* target, float duration, const ShakeParams& shake) {
  assert(target);
  if (target->gameObject()->destroyed()) return {};
  Watch(target);
  uint32_t i = Acquire();
  Slot& s = slots_[i];
  s.kind = Kind::Shake;
  s.ease = Ease::Linear;
  s.target = s.link = target;
  s.duration = std::max(0.f, duration);
  s.shake = shake;
  s.shake.randomness = std::clamp(shake.randomness, 0.f, 180.f);
  // At least one shake out and the way back.
  s.segments = std::max(2, int(std::lround(float(shake.vibrato) * s.duration)));
  return {i, s.generation};
}

TweenHandle TweenSystem::StartFloat(float from, float to, float duration, InlineFunction<void(float)> setter) {
  uint32_t i = Acquire();
  Slot& s = slots_[i];
  s.kind = Kind::Float;
  s.start.x = from;
  s.end.x = to;
  s.duration = std::max(0.f, duration) * durationScale;
  s.setter = std::move(setter);
  s.started = true;
  return {i, s.generation};
}

void TweenSystem::SetOnComplete(TweenHandle h, InlineFunction<void()> callback) {
  if (Slot* s = Find(h)) s->onComplete = std::move(callback);
}

void TweenSystem::SetEase(TweenHandle h, Ease ease) {
  if (Slot* s = Find(h)) s->ease = ease;
}

void TweenSystem::SetLink(TweenHandle h, Transform* owner) {
  Slot* s = Find(h);
  if (!s || !owner) return;
  Watch(owner);
  s->link = owner;
}

void TweenSystem::Kill(TweenHandle h, bool complete) {
  if (!Find(h)) return;
  if (complete)
    Complete(h.index);
  else
    Release(h.index);
}

void TweenSystem::KillAll(Transform* target, bool complete) {
  // Completion callbacks may start tweens on the same target; those have newer generations and stay.
  uint32_t newest = NextGeneration();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.generation == 0 || s.generation > newest || (s.target != target && s.link != target)) continue;
    if (complete)
      Complete(i);
    else
      Release(i);
  }
}

void TweenSystem::OnObjectDestroyed(SceneObject* object) { ForgetTarget(object->transform()); }

void TweenSystem::ForgetTarget(Transform* target) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].generation != 0 && (slots_[i].target == target || slots_[i].link == target)) Release(i);
}

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::AfterRoutines) return;
  ++pass_;
  inPass_ = true;
  const float dt = Time::deltaTime();
  // By index: callbacks start and kill tweens, and may grow the slot array.
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].generation != 0 && slots_[i].bornPass != pass_) Advance(i, dt);
  inPass_ = false;
}

void TweenSystem::Advance(uint32_t index, float dt) {
  Slot& s = slots_[index];
  if (s.link && s.link->gameObject()->destroyed()) {
    Release(index);
    return;
  }
  if (!s.started) {
    s.started = true;
    if (s.kind == Kind::Scale) s.start = s.target->localScale();
    if (s.kind == Kind::LocalMove) s.start = s.target->localPosition();
    if (s.kind == Kind::Shake) {
      s.start = s.target->position();
      NextShakePoint(s);
    }
  } else if (dt == 0 && s.duration > 0) {
    return;  // frozen: nothing would change
  }
  s.elapsed += dt;
  // Summed frame steps fall a hair short (30 × float(1/60) < 0.5): end on the frame that is due.
  if (s.elapsed + 1e-5f >= s.duration) {
    Complete(index);
    return;
  }
  float t = Evaluate(s.ease, s.elapsed / s.duration);
  if (s.kind != Kind::Float) {
    Apply(s, t);
    return;
  }
  // Moved out for the call: the setter may kill its own tween, which would destroy it mid-call.
  uint32_t generation = s.generation;
  InlineFunction<void(float)> setter = std::move(s.setter);
  if (setter) setter(s.start.x + (s.end.x - s.start.x) * t);
  if (slots_[index].generation == generation) slots_[index].setter = std::move(setter);
}

void TweenSystem::Apply(Slot& s, float t) {
  switch (s.kind) {
    case Kind::Scale:
      s.target->SetLocalScale(s.start + (s.end - s.start) * t);
      break;
    case Kind::LocalMove:
      s.target->SetLocalPosition(s.start + (s.end - s.start) * t);
      break;
    case Kind::Shake: {
      float at = t * float(s.segments);
      while (s.segment + 1 <= int(at) && s.segment + 1 < s.segments) {
        ++s.segment;
        NextShakePoint(s);
      }
      float u = std::min(1.f, at - float(s.segment));
      Vec2 offset = s.shakeFrom + (s.shakeTo - s.shakeFrom) * u;
      if (s.shake.snapping) offset = glm::trunc(offset);  // toward the start: never past `strength`
      s.target->SetPosition(s.start + Vec3(offset, 0));
      break;
    }
    case Kind::Float:
      break;
  }
}

// Picks the offset the current segment ends at. The direction turns round (±randomness) every
// shake, so the object jitters about its start rather than drifting off; the last segment goes home.
void TweenSystem::NextShakePoint(Slot& s) {
  s.shakeFrom = s.shakeTo;
  int k = s.segment + 1;
  if (k >= s.segments) {
    s.shakeTo = Vec2(0);
    return;
  }
  float r = s.shake.randomness;
  s.angle = k == 1 ? Random::Range(0.f, 360.f) : s.angle + 180 + Random::Range(-r, r);
  float strength = s.shake.strength * (s.shake.fadeOut ? 1 - float(k) / float(s.segments) : 1);
  s.shakeTo = strength * Vec2(std::cos(s.angle * kDeg2Rad), std::sin(s.angle * kDeg2Rad));
}

void TweenSystem::Complete(uint32_t index) {
  Slot& s = slots_[index];
  uint32_t generation = s.generation;
  switch (s.kind) {
    case Kind::Scale:
      s.target->SetLocalScale(s.end);
      break;
    case Kind::LocalMove:
      s.target->SetLocalPosition(s.end);
      break;
    case Kind::Shake:
      if (s.started) s.target->SetPosition(s.start);
      break;
    case Kind::Float: {
      InlineFunction<void(float)> setter = std::move(s.setter);
      if (setter) setter(s.end.x);
      if (slots_[index].generation != generation) return;  // the setter killed it
      break;
    }
  }
  InlineFunction<void()> onComplete = std::move(slots_[index].onComplete);
  Release(index);
  if (onComplete) onComplete();
}

}  // namespace engine
