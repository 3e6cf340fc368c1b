#include "engine/render/field_shade.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"

namespace engine {
namespace {

// Under the widgets, which draw on layer 0 and above.
constexpr int kShadeLayer = -1;

}  // namespace

void FieldShade::Draw(DrawContext& frame) {
  const Camera* camera = Camera::main();
  if (!camera || camera->fieldAspect <= 0) return;
  Vec2 min, max, shown, shownMax;
  camera->FieldOnScreen(min, max);
  Screen::DisplayBounds(Screen::displaySize(), shown, shownMax);
  const Vec2 lo = glm::max(min, shown), hi = glm::min(max, shownMax);
  auto shade = [&](Vec2 a, Vec2 b, int order, Color tint) {
    if (b.x - a.x >= 0.5f && b.y - a.y >= 0.5f) frame.screen.AddRect(kShadeLayer, order, a, b, {}, tint, TextureSlot::Solid);
  };
  // Bands left and right run the display's height; those below and above fill between them.
  shade(shown, {lo.x, shownMax.y}, 0, color);
  shade({hi.x, shown.y}, shownMax, 0, color);
  shade({lo.x, shown.y}, {hi.x, lo.y}, 0, color);
  shade({lo.x, hi.y}, {hi.x, shownMax.y}, 0, color);
  // A hairline just outside each edge of the field that has the world beyond it.
  const float line = edgePixels * (shownMax.x - shown.x) / std::max(Screen::displaySize().x, 1.f);
  if (lo.x > shown.x) shade({lo.x - line, lo.y}, {lo.x, hi.y}, 1, edge);
  if (hi.x < shownMax.x) shade({hi.x, lo.y}, {hi.x + line, hi.y}, 1, edge);
  if (lo.y > shown.y) shade({lo.x, lo.y - line}, {hi.x, lo.y}, 1, edge);
  if (hi.y < shownMax.y) shade({lo.x, hi.y}, {hi.x, hi.y + line}, 1, edge);
}

}  // namespace engine
