#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

float Canvas::ScaleFactor(Vec2 screen) const {
  if (worldSpace() || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  if (scaleMode == ScaleMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // Blended in log space, so that a screen twice as wide and half as high scales by 1 at 0.5.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void Canvas::OnEnable() { scene()->GetSystem<EventSystem>()->AddCanvas(this); }

void Canvas::OnDisable() {
  if (EventSystem* events = scene()->FindSystem<EventSystem>()) events->RemoveCanvas(this);
}

Vec2 Canvas::Size(Vec2 screen) const { return screen / ScaleFactor(screen); }

}  // namespace engine
