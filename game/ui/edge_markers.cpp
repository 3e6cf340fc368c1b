/*
 * Places a marker picture at the edge of the play area for each enemy whose tip is showing, as far
 * as the pictures go. Each frame LateUpdate collects the enemies' directions from the middle, Exit
 * turns each into a point on a side, FanOut separates the points, and the results are written to
 * the pictures. Positions are in canvas units, screen pixels divided by the canvas scale. FanOut
 * reorders the list, so a picture isn't tied to one enemy from frame to frame.
 */
#include "game/ui/edge_markers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

// The coordinate that varies along the marker's side: y on the left and right, x on the top and
// bottom. SetAlong writes the same one.
float Along(const EdgeMarkers::Placed& p) {
  return p.side == EdgeMarkers::Side::Left || p.side == EdgeMarkers::Side::Right ? p.centre.y : p.centre.x;
}

void SetAlong(EdgeMarkers::Placed& p, float value) {
  (p.side == EdgeMarkers::Side::Left || p.side == EdgeMarkers::Side::Right ? p.centre.y : p.centre.x) = value;
}

// The part of RECT (canvas units) over the camera's play field: markers sit at the field's edge
// when play keeps to a fixed field, the world beyond it being out of play.
engine::Rect WithinField(const engine::Rect& rect, const engine::Camera& camera, float scale) {
  if (camera.fieldAspect <= 0) return rect;
  engine::Vec2 min, max;
  camera.FieldOnScreen(min, max);
  min = glm::max(min / scale, engine::Vec2(rect.x, rect.y));
  // The outer max keeps the far corner from falling below the near one, so a field that misses
  // RECT gives an empty rectangle, not a negative size.
  max = glm::max(glm::min(max / scale, engine::Vec2(rect.xMax(), rect.yMax())), min);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace

// Takes the smallest positive t at which from + d * t meets a border line. From (50, 25) in a 100
// by 50 area at the origin, direction (0.8, 0.6) meets the right at t = 62.5 and the top at about
// 41.7, so it leaves through the top near (83.3, 50).
EdgeMarkers::Placed EdgeMarkers::Exit(engine::Vec2 from, engine::Vec2 d, const engine::Rect& area) {
  Placed best{from, Side::Top};
  float nearest = FLT_MAX;
  auto consider = [&](float t, Side side) {
    // Borders behind FROM give a negative t. On a tie the first one considered stays, so an exact
    // corner counts as left or right.
    if (!(t > 0) || t >= nearest) return;
    nearest = t;
    best = {from + d * t, side};
  };
  if (d.x != 0) {
    consider((area.x - from.x) / d.x, Side::Left);
    consider((area.xMax() - from.x) / d.x, Side::Right);
  }
  if (d.y != 0) {
    consider((area.y - from.y) / d.y, Side::Bottom);
    consider((area.yMax() - from.y) / d.y, Side::Top);
  }
  // Rounding can put the point slightly outside the area.
  best.centre = glm::clamp(best.centre, engine::Vec2(area.x, area.y), engine::Vec2(area.xMax(), area.yMax()));
  return best;
}

// Each side is handled as its own run of the sorted list. With spacing 40 on a side from 0 to 100,
// markers at 80, 90 and 95 go forwards to 80, 120 and 160; the last is pulled to 100, and the way
// back gives 20, 60 and 100.
void EdgeMarkers::FanOut(std::vector<Placed>& placed, const engine::Rect& area, float spacing) {
  // Few markers (at most the live enemies): a sort by side and place keeps it simple.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.side != b.side ? a.side < b.side : Along(a) < Along(b); });
  for (size_t first = 0; first < placed.size();) {
    size_t end = first;
    while (end < placed.size() && placed[end].side == placed[first].side) ++end;
    const bool upright = placed[first].side == Side::Left || placed[first].side == Side::Right;
    const float low = upright ? area.y : area.x, high = upright ? area.yMax() : area.xMax();
    // Pushed apart forwards, then back from the far end, then forwards from the near end again:
    // a run too long for the side ends up evenly spread over it.
    for (size_t i = first + 1; i < end; ++i)
      SetAlong(placed[i], std::max(Along(placed[i]), Along(placed[i - 1]) + spacing));
    if (end > first && Along(placed[end - 1]) > high) SetAlong(placed[end - 1], high);
    for (size_t i = end - 1; i > first; --i)
      SetAlong(placed[i - 1], std::min(Along(placed[i - 1]), Along(placed[i]) - spacing));
    for (size_t i = first; i < end; ++i) SetAlong(placed[i], std::clamp(Along(placed[i]), low, high));
    first = end;
  }
}

void EdgeMarkers::LateUpdate() {
  placed_.clear();
  if (placed_.capacity() < markers.size()) placed_.reserve(markers.size());
  RefreshManager* spawners = RefreshManager::Instance();
  const engine::Camera* camera = engine::Camera::main();
  const engine::Canvas* canvas = engine::CanvasOf(*gameObject());
  auto* enemies = spawners ? spawners->GetRefreshObj<EnemyRefresh>() : nullptr;
  const engine::Vec2 screen = engine::ScreenSize();
  const float scale = canvas ? canvas->ScaleFactor(screen) : 1;
  const engine::Rect own = GetComponent<engine::RectTransform>()->canvasRect();
  const engine::Rect inPlay = camera ? WithinField(own, *camera, scale) : own;
  // Insetting by the radius keeps whole markers inside; the size stops at 0 when the layer is
  // narrower than a marker.
  const engine::Rect area{inPlay.x + radius, inPlay.y + radius, std::max(0.f, inPlay.width - 2 * radius),
                          std::max(0.f, inPlay.height - 2 * radius)};
  // Exit needs its start inside the area, and the screen's middle may lie outside it.
  const engine::Vec2 middle =
      glm::clamp(screen * 0.5f / scale, engine::Vec2(area.x, area.y), engine::Vec2(area.xMax(), area.yMax()));
  if (enemies && camera)
    for (engine::SceneObject* enemy : *enemies) {
      if (placed_.size() >= markers.size()) break;
      engine::Transform* tip = enemy->transform()->Find("EnemyTip");
      if (!tip || !tip->gameObject()->activeInHierarchy()) continue;
      const engine::Vec3 at = camera->WorldToScreenPoint(enemy->transform()->position());
      const engine::Vec2 d = engine::Vec2(at.x, at.y) / scale - middle;
      // An enemy at the middle has no direction to normalise.
      if (glm::dot(d, d) < 1e-6f) continue;
      Placed p = Exit(middle, engine::Normalized(d), area);
      // Up is 0, left 90 and right -90 degrees.
      p.pointing = std::atan2(-d.x, d.y) * engine::kRad2Deg;
      placed_.push_back(p);
    }
  FanOut(placed_, area, 2 * radius + gap);
  for (size_t i = 0; i < markers.size(); ++i) {
    engine::Image* marker = markers[i];
    if (!marker) continue;
    const bool on = i < placed_.size();
    // Pictures left over are switched off here, including all of them when there is no spawner or
    // camera.
    marker->gameObject()->SetActive(on);
    if (!on) continue;
    auto* rect = marker->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = engine::Vec2(0);
    // The anchor is the layer's lower-left corner, so the layer's own origin is subtracted, not
    // that of the inset area.
    rect->anchoredPosition = placed_[i].centre - engine::Vec2(own.x, own.y);
    rect->sizeDelta = engine::Vec2(2 * radius);
    marker->transform()->SetLocalRotation(engine::RotationZ(placed_[i].pointing));
  }
}

}  // namespace game
