/*
 * Adds up deltaTime on each Update; with `seconds` at 0 the first Update already destroys the
 * object.
 */
#include "demo/delayed_destroy.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace demo {

void DelayedDestroy::Update() {
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= seconds) scene()->Destroy(gameObject());
}

}  // namespace demo
