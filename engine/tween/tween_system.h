#pragma once
// Engine use: the active scene's tween slots and the pass that advances them. The game goes
// through Tweens and TweenHandle (tween.h).
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  // Scales the length of every move, scale and fade started from now on (shorter for players
  // who want less motion); shakes keep theirs.
  float durationScale = 1;

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(SceneObject* object) override;

  enum class Kind : uint8_t { Scale, LocalMove, Shake, Float };
  struct ShakeParams {
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
  };

  // Scale and LocalMove; the start value is read on the first pass.
  TweenHandle Start(Kind kind, Transform* target, Vec3 endValue, float duration);
  TweenHandle StartShake(Transform* target, float duration, const ShakeParams& shake);
  TweenHandle StartFloat(float from, float to, float duration, InlineFunction<void(float)> setter);

  bool IsActive(TweenHandle h) const { return Find(h) != nullptr; }
  void SetOnComplete(TweenHandle h, InlineFunction<void()> callback);
  void SetEase(TweenHandle h, Ease ease);
  void SetLink(TweenHandle h, Transform* owner);
  void Kill(TweenHandle h, bool complete);
  void KillAll(Transform* target, bool complete);
  // The target's object is going away: drop its tweens without touching it.
  void ForgetTarget(Transform* target);
  int activeCount() const { return live_; }

 private:
  struct Slot;
  Slot* Find(TweenHandle h);
  const Slot* Find(TweenHandle h) const;
  uint32_t Acquire();
  void Release(uint32_t index);
  void Watch(Transform* target);  // checks the target belongs to this scene
  void Advance(uint32_t index, float dt);
  void Apply(Slot& s, float t);
  void NextShakePoint(Slot& s);
  // Applies the end value, frees the slot, then runs OnComplete.
  void Complete(uint32_t index);

  [[maybe_unused]] Scene& scene_;  // checked by an assert only
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint64_t pass_ = 0;
  bool inPass_ = false;
  int live_ = 0;
};

}  // namespace engine
