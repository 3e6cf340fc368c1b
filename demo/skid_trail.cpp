/*
 * Polls once a second until the object has no parent, then waits, lowers the trail's alpha frame
 * by frame and destroys the object.
 */
#include "demo/skid_trail.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/trail_renderer.h"

namespace demo {

void SkidTrail::Start() { StartCoroutine(Fade(), "Fade"); }

engine::Routine SkidTrail::Fade() {
  auto* trail = GetComponent<engine::TrailRenderer>();
  while (true) {
    co_await engine::WaitForSeconds(1);
    if (transform()->parent()) continue;
    const engine::Color start = trail ? trail->color : engine::Color::White();
    co_await engine::WaitForSeconds(persistTime);
    for (float elapsed = 0; elapsed < fadeDuration; elapsed += engine::Time::deltaTime()) {
      // Scales the starting alpha, so a trail that began at 0.5 stands at 0.25 halfway through the
      // fade.
      if (trail) trail->color.a = start.a * (1 - elapsed / fadeDuration);
      co_await engine::NextFrame{};
    }
    scene()->Destroy(gameObject());
  }
}

}  // namespace demo
