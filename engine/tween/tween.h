#pragma once
// Tweens: a value driven from where it is to where it should be over scaled game time (frozen at
// time scale 0). The active scene's TweenSystem advances them once a frame, after the routines and
// before LateUpdate. Starting one in play allocates nothing: slots are reused and callbacks are
// InlineFunctions.
//
//   Tweens::Scale(icon->transform(), Vec3(1.2f), 0.1f).OnComplete([icon] { ... });
//
// A tween on a transform dies with the transform's object (without completing); it keeps running
// while the object is merely inactive. The start value is read on the tween's first pass, so code
// that sets the value in the same frame it starts the tween is respected.
#include <cstdint>

#include "engine/core/inline_function.h"
#include "engine/core/math.h"

namespace engine {

class Transform;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad };

// Maps progress 0..1 to eased progress 0..1.
float Evaluate(Ease ease, float t);

// Names one started tween. The generation is never reused, so a finished or recycled tween is never
// mistaken for a live one; every operation on a dead handle does nothing.
struct TweenHandle {
  uint32_t index = 0, generation = 0;  // generation 0: no tween

  // Runs once, after the final value has been applied (and on Kill(true)); not on a plain Kill or
  // when the target is destroyed. Replaces an earlier callback.
  TweenHandle& OnComplete(InlineFunction<void()> callback);
  TweenHandle& SetEase(Ease ease);
  // Ties a tween without a target (Float) to an object's life: it dies, without completing, when
  // that object is destroyed. Use it when the setter captures a component of that object.
  TweenHandle& SetLink(Transform* owner);
  bool IsActive() const;
  // complete=true jumps to the end value and fires OnComplete.
  void Kill(bool complete = false);

  bool operator==(const TweenHandle&) const = default;
};

class Tweens {
 public:
  // Local scale / local position to `endValue` over `duration` seconds (ease OutQuad unless set).
  static TweenHandle Scale(Transform* target, Vec3 endValue, float duration);
  static TweenHandle LocalMove(Transform* target, Vec3 endValue, float duration);
  // Shakes the world position in the x/y plane around where it started and returns it there at the
  // end. strength: max offset in world units; vibrato: shakes per second (at least one in all);
  // randomness: 0..180 degrees of direction change between shakes (0: back and forth on one line);
  // snapping: offsets cut to whole units (toward the start); fadeOut: strength falls to 0 over the duration.
  // Shakes run Linear unless SetEase says otherwise.
  static TweenHandle ShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10,
                                   float randomness = 90, bool snapping = false, bool fadeOut = true);
  // A float from `from` to `to`, handed to `setter` every pass (text/image fades use this).
  static TweenHandle Float(float from, float to, float duration, InlineFunction<void(float)> setter);

  // Every tween on `target` (or linked to it) that was running when the call began.
  static void KillAll(Transform* target, bool complete = false);
  // Live tweens in the active scene.
  static int activeCount();
};

}  // namespace engine
