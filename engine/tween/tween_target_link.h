#pragma once
// Engine use: rides on every object a tween writes to (or is linked to), so that its tweens die with
// it. The destructor is the hook: it runs for every destroyed object, active or not, before the
// object's memory goes, which OnDestroy (awoken components only) would not guarantee.
#include "engine/core/component.h"

namespace engine {

class TweenSystem;

class TweenTargetLink : public Component {
 public:
  explicit TweenTargetLink(TweenSystem* system) : system_(system) {}
  ~TweenTargetLink() override;

 private:
  TweenSystem* system_;
};

}  // namespace engine
