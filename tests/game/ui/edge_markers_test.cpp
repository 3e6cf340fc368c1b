// The HUD's markers of chasers beyond the edge: whole on the screen, below the top bars, apart from
// each other when several come from one side, drawn over the HUD, each pointing at its enemy.
#include "game/ui/edge_markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using game::EdgeMarkers;
using Side = EdgeMarkers::Side;

// FanOut rearranges the list it is given, so each row is read back from the same vector. With a
// spacing of 62, centres at 305, 300 and 310 are sorted to 300, 305, 310 and then spread to 300,
// 362, 424. At the far end the spreading turns round: 700 and 708 would become 700 and 762, past
// the limit of 708, so they end at 646 and 708.
TEST(EdgeMarkersLayout, MarkersOfOneSideFanOutInOrderWithinTheSideAndOthersStay) {
  // The area bounds the markers' centres, and its sides are the lines they sit on: a Right marker
  // has x 512, a Top one y 708.
  const engine::Rect area{28, 28, 484, 680};  // x 28..512, y 28..708
  const float spacing = 62;
  struct Row {
    const char* what;
    std::vector<EdgeMarkers::Placed> in;
    // Left empty for the crowded row, where only staying inside the area is checked. Twelve
    // markers need 11 gaps of 62, which is 682, just more than the side's 680.
    std::vector<float> along;  // after, in order along each side (sides in enum order)
  } rows[] = {
      {"apart already", {{{512, 100}, Side::Right}, {{512, 400}, Side::Right}}, {100, 400}},
      {"a pile on the right",
       {{{512, 305}, Side::Right}, {{512, 300}, Side::Right}, {{512, 310}, Side::Right}},
       {300, 362, 424}},
      {"a pile at the top end pushed back down", {{{512, 708}, Side::Right}, {{512, 700}, Side::Right}}, {646, 708}},
      {"a pile under the top bars, across", {{{200, 708}, Side::Top}, {{190, 708}, Side::Top}}, {190, 252}},
      {"sides apart", {{{28, 300}, Side::Left}, {{512, 300}, Side::Right}, {{300, 28}, Side::Bottom}}, {300, 300, 300}},
      {"more than a side holds: spread over it, none outside",
       {{{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right},
        {{512, 600}, Side::Right}},
       {}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    EdgeMarkers::FanOut(row.in, area, spacing);
    for (size_t i = 0; i < row.along.size(); ++i) {
      const EdgeMarkers::Placed& p = row.in[i];
      // Markers on the left and right sides are spread along y, those on the top and bottom along
      // x.
      const bool upright = p.side == Side::Left || p.side == Side::Right;
      EXPECT_NEAR(upright ? p.centre.y : p.centre.x, row.along[i], 1e-3) << i;
    }
    // Markers lie on the border itself, so this passes only when Contains counts the right and top
    // edges as inside.
    for (const EdgeMarkers::Placed& p : row.in) {
      EXPECT_TRUE(area.Contains(p.centre)) << p.centre.x << ", " << p.centre.y;
    }
  }
}

// The side is the one the ray from the middle meets first. For direction (0.28, 0.96) the top is
// 340 / 0.96 = 354 away and the right side 242 / 0.28 = 864, so it leaves by the top at x 270 +
// 99.2. For (0.8, 0.6) the right side comes first, 302.5 against 566.7, at y 368 + 181.5 = 549.5.
TEST(EdgeMarkersLayout, AMarkerLeavesTheAreaWhereItsLineOfSightDoes) {
  const engine::Rect area{28, 28, 484, 680};
  const engine::Vec2 middle{270, 368};
  struct Row {
    engine::Vec2 direction, at;
    Side side;
  } rows[] = {{{1, 0}, {512, 368}, Side::Right},
              {{-1, 0}, {28, 368}, Side::Left},
              {{0, 1}, {270, 708}, Side::Top},
              {{0, -1}, {270, 28}, Side::Bottom},
              {{0.28f, 0.96f}, {270 + 340 * 0.28f / 0.96f, 708}, Side::Top},
              {{0.8f, 0.6f}, {512, 368 + 242 * 0.75f}, Side::Right}};
  for (const Row& row : rows) {
    const EdgeMarkers::Placed p = EdgeMarkers::Exit(middle, row.direction, area);
    EXPECT_EQ(p.side, row.side);
    EXPECT_NEAR(p.centre.x, row.at.x, 1e-3);
    EXPECT_NEAR(p.centre.y, row.at.y, 1e-3);
  }
}

class EdgeMarkersTest : public testing_support::GameSceneTest {};

// Chasers on all four sides, three of them above: every marker whole on the screen and below the
// goal line, none over another, drawn after every other HUD widget, its arrow towards its enemy.
TEST_F(EdgeMarkersTest, MarkersAtEveryEdgeAreWholeApartAndOverTheHud) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  auto* spawner = game::RefreshManager::Instance()->GetRefreshObj<game::EnemyRefresh>();
  ASSERT_NE(spawner, nullptr);
  auto* enemies = engine::Engine::Instance().activeScene()->FindObjectOfType<game::EnemyRefresh>();
  ASSERT_NE(enemies, nullptr);
  const engine::Vec3 car = this->car()->transform()->position();
  // Offsets from the car in world units: one left, one right, one below and three above. The upper
  // three differ by at most 0.5 in x, so their markers would overlap if they were not spread
  // apart.
  const engine::Vec3 offsets[] = {{-4, 0.5f, 0}, {4.2f, -1, 0},   {0, -5, 0},
                                  {0.1f, 5, 0},  {0.3f, 5.2f, 0}, {-0.2f, 5.5f, 0}};
  for (const engine::Vec3& o : offsets) enemies->RefreEnemy("Enemy", car + o);
  Step(2);

  engine::SceneObject* layer = Widget("UIMain", "Markers");
  ASSERT_NE(layer, nullptr);
  auto* markers = layer->GetComponent<EdgeMarkers>();
  const engine::Vec2 screen = engine::ScreenSize();
  const engine::Rect goal = engine::WidgetScreenRect(*Widget("UIMain", "PassLevel"), screen);
  EXPECT_EQ(layer->transform()->GetSiblingIndex(), layer->transform()->parent()->childCount() - 1)
      << "drawn over the HUD's other widgets";
  std::vector<engine::Rect> shown;
  // The list also holds markers not in use, so only those active in the hierarchy are measured.
  for (engine::Image* m : markers->markers)
    if (m->gameObject()->activeInHierarchy()) shown.push_back(engine::WidgetScreenRect(*m->gameObject(), screen));
  // At least six, not exactly six: one more chaser beyond the edge would add a marker without
  // failing the test.
  ASSERT_GE(shown.size(), 6u);
  // Counts by screen side: 0 left, 1 right, 2 bottom, 3 top.
  int bySide[4] = {};
  for (size_t i = 0; i < shown.size(); ++i) {
    const engine::Rect& r = shown[i];
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.xMax(), screen.x);
    EXPECT_LE(r.yMax(), goal.y) << "under the goal line, not behind the bars";
    // Each pair is compared once. The overlap has width w and height h, and both must be positive
    // to fail, so markers that merely touch, with w or h at 0, still pass.
    for (size_t j = 0; j < i; ++j) {
      const float w = std::min(r.xMax(), shown[j].xMax()) - std::max(r.x, shown[j].x);
      const float h = std::min(r.yMax(), shown[j].yMax()) - std::max(r.y, shown[j].y);
      EXPECT_FALSE(w > 0 && h > 0) << "marker " << i << " over marker " << j;
    }
    const engine::Vec2 c = r.center();
    // The left and right bands are tested first, so a marker in a corner counts for its vertical
    // side. Whatever is in none of the first three bands counts as top.
    if (c.x < screen.x * 0.1f)
      ++bySide[0];
    else if (c.x > screen.x * 0.9f)
      ++bySide[1];
    else if (c.y < screen.y * 0.2f)
      ++bySide[2];
    else
      ++bySide[3];
  }
  EXPECT_GE(bySide[0], 1);
  EXPECT_GE(bySide[1], 1);
  EXPECT_GE(bySide[2], 1);
  EXPECT_GE(bySide[3], 3) << "the three from above";
  // Each arrow (up in the picture) points from its marker towards an enemy beyond that edge.
  for (engine::Image* m : markers->markers) {
    if (!m->gameObject()->activeInHierarchy()) continue;
    const engine::Vec3 up = m->transform()->up();
    const engine::Vec2 c = engine::WidgetScreenRect(*m->gameObject(), screen).center();
    // Any enemy of the spawner may be the match, since the test does not know which marker belongs
    // to which enemy.
    bool towardsOne = false;
    for (engine::SceneObject* e : *spawner) {
      engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(e->transform()->position());
      // Measured from the marker's own centre, because spreading may have moved it off the line
      // between car and enemy.
      engine::Vec2 d = engine::Normalized(engine::Vec2(at.x, at.y) - c);
      // The dot product of two unit vectors is the cosine of the angle between them, so 0.9 lets
      // the arrow be about 26 degrees off.
      towardsOne = towardsOne || d.x * up.x + d.y * up.y > 0.9f;
    }
    EXPECT_TRUE(towardsOne) << "marker at " << c.x << ", " << c.y;
  }
}

}  // namespace
