#pragma once
// A skid trail that, once it hangs under nothing, stays for persistTime, fades out over
// fadeDuration and is destroyed. While it hangs under a car or a shared parent it waits.
#include "engine/core/component.h"

namespace demo {

class SkidTrail : public engine::Component {
 public:
  float persistTime = 1;
  float fadeDuration = 1;

  void Start() override;

 private:
  engine::Routine Fade();
};

}  // namespace demo
