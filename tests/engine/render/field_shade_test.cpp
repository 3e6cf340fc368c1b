// The world beyond a camera's fixed field is dimmed on every side the display shows it, and
// nothing is drawn over the field itself or when there is no fixed field.
#include "engine/render/field_shade.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::Vec2;

class FieldShadeTest : public engine_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Load([this](engine::Scene& s) {
      engine::SceneObject* o = s.CreateObject("cam");
      o->tag = "MainCamera";
      o->transform()->SetPosition({4, -2, -10});
      camera = o->AddComponent<engine::Camera>();
      camera->orthographicSize = 3;
      o->AddComponent<engine::FieldShade>();
    });
  }
  void TearDown() override {
    engine::Screen::FixSize(0, 0);
    engine::Screen::SetSize(540, 960);
    SceneTest::TearDown();
  }
  // The dimming quads (the shade's colour) as lower-left, upper-right pairs, in screen pixels.
  std::vector<std::pair<Vec2, Vec2>> Shaded() {
    renderer.Prepare(engine::Engine::Instance().activeScene());
    std::vector<std::pair<Vec2, Vec2>> out;
    const auto& v = renderer.screenBatch().vertices();
    for (size_t i = 0; i + 6 <= v.size(); i += 6) {
      if (v[i].a != 115) continue;  // 0.45 of 255: the shade, not its edge line
      Vec2 lo(1e9f), hi(-1e9f);
      for (size_t k = i; k < i + 6; ++k) {
        lo = glm::min(lo, Vec2(v[k].x, v[k].y));
        hi = glm::max(hi, Vec2(v[k].x, v[k].y));
      }
      out.push_back({lo, hi});
    }
    return out;
  }
  float ShadedArea() {
    float area = 0;
    for (auto [lo, hi] : Shaded()) area += (hi.x - lo.x) * (hi.y - lo.y);
    return area;
  }

  engine::Camera* camera = nullptr;
  engine::Renderer renderer;
};

TEST_F(FieldShadeTest, DimsAllTheDisplayShowsBeyondTheFieldAndNothingElse) {
  engine::Screen::FixSize(540, 960);
  camera->fieldAspect = 540.f / 960.f;
  struct Case {
    Vec2 display;
    float area;  // of the display beyond the field, in screen pixels
  };
  // Landscape: 303.75 of 960 display pixels are the field, at 0.5625 display pixels a screen pixel.
  for (const Case& c : {Case{{540, 960}, 0}, Case{{1080, 1920}, 0}, Case{{960, 540}, (960 - 303.75f) / 0.5625f * 960},
                        Case{{540, 1260}, 300 * 540}}) {
    SCOPED_TRACE(std::to_string(int(c.display.x)) + "x" + std::to_string(int(c.display.y)));
    engine::Screen::SetSize(int(c.display.x), int(c.display.y));
    EXPECT_NEAR(ShadedArea(), c.area, c.area * 1e-4f + 1);
    for (auto [lo, hi] : Shaded()) {
      // Outside the field [0, 540] × [0, 960] entirely.
      const bool outside = hi.x <= 0.01f || lo.x >= 539.99f || hi.y <= 0.01f || lo.y >= 959.99f;
      EXPECT_TRUE(outside) << lo.x << "," << lo.y << " " << hi.x << "," << hi.y;
    }
  }
  camera->fieldAspect = 0;
  engine::Screen::SetSize(960, 540);
  EXPECT_EQ(ShadedArea(), 0) << "no fixed field, nothing dimmed";
}

}  // namespace
