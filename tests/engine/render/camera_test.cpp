// Which camera is the main one: the first enabled camera on an active object tagged "MainCamera";
// and what it projects where.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

struct CameraSpec {
  const char* name;
  bool tagged;
  bool enabled;
  bool active;
};

struct MainCase {
  const char* name;
  std::vector<CameraSpec> cameras;  // made in this order
  const char* main;                 // nullptr: none qualifies
};

void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

class MainCamera : public engine_test::SceneTest, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainCamera, IsTheFirstEnabledTaggedCamera) {
  Load([](engine::Scene& s) {
    for (const CameraSpec& spec : GetParam().cameras) {
      engine::SceneObject* o = s.CreateObject(spec.name);
      if (spec.tagged) o->tag = "MainCamera";
      o->AddComponent<engine::Camera>()->SetEnabled(spec.enabled);
      o->SetActive(spec.active);
    }
  });
  engine::Camera* main = engine::Camera::main();
  if (!GetParam().main) {
    EXPECT_EQ(main, nullptr);
    return;
  }
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject()->name, GetParam().main);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, MainCamera,
    ::testing::Values(
        MainCase{"OnlyOne", {{"a", true, true, true}}, "a"},
        MainCase{"DisabledOneIsSkipped", {{"off", true, false, true}, {"on", true, true, true}}, "on"},
        MainCase{"InactiveOneIsSkipped", {{"hidden", true, true, false}, {"on", true, true, true}}, "on"},
        MainCase{"UntaggedOneDoesNotCount", {{"plain", false, true, true}, {"main", true, true, true}}, "main"},
        MainCase{"OnlyADisabledOne", {{"off", true, false, true}, {"plain", false, true, true}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Perspective and orthographic projection: the matrix the renderer draws with and the camera's
// own screen conversions must agree, for a view of 9:16.
namespace {

using engine::Vec3;

class CameraProjection : public engine_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::Screen::SetSize(540, 960);
    Load([this](engine::Scene& s) {
      engine::SceneObject* o = s.CreateObject("cam");
      o->transform()->SetPositionAndRotation({3, 5, -10}, engine::Euler(20, 30, 0));
      camera = o->AddComponent<engine::Camera>();
    });
  }
  // Normalised device coordinates of a world point through the drawing matrices.
  Vec3 Ndc(Vec3 world) const {
    const glm::vec4 clip =
        camera->ProjectionMatrix(camera->aspect()) * camera->worldToCameraMatrix() * glm::vec4(world, 1);
    return Vec3(clip) / clip.w;
  }
  // A world point at `depth` in front of the camera, `x` and `y` along its right and up.
  Vec3 InView(float x, float y, float depth) const {
    const engine::Transform* t = camera->transform();
    return t->position() + t->rotation() * Vec3(x, y, depth);
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CameraProjection, PerspectiveFrustumEdgesLandOnTheScreenEdges) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 200;
  const float halfH = 20 * std::tan(30 * engine::kDeg2Rad), halfW = halfH * 540.f / 960.f;
  struct Case {
    Vec3 local;
    Vec3 ndc;  // z left out where it is not the point
  };
  for (const Case& c : {Case{{0, 0, 20}, {0, 0, 0}}, Case{{0, halfH, 20}, {0, 1, 0}}, Case{{halfW, 0, 20}, {1, 0, 0}},
                        Case{{-halfW, -halfH, 20}, {-1, -1, 0}}, Case{{halfW * 0.5f, 0, 10}, {1, 0, 0}}}) {
    const Vec3 ndc = Ndc(InView(c.local.x, c.local.y, c.local.z));
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f) << c.local.x << "," << c.local.y << "," << c.local.z;
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f) << c.local.x << "," << c.local.y << "," << c.local.z;
  }
  // Depth runs from −1 at the near plane to +1 at the far one, and grows with distance.
  EXPECT_NEAR(Ndc(InView(0, 0, 0.5f)).z, -1, 1e-4f);
  EXPECT_NEAR(Ndc(InView(0, 0, 200)).z, 1, 1e-4f);
  EXPECT_LT(Ndc(InView(0, 0, 10)).z, Ndc(InView(0, 0, 11)).z);
}

TEST_F(CameraProjection, ScreenConversionsMatchTheDrawingMatrices) {
  for (bool orthographic : {true, false}) {
    camera->orthographic = orthographic;
    camera->fieldOfView = 70;
    for (Vec3 local : {Vec3(1, 2, 15), Vec3(-4, -1, 8), Vec3(0.5f, -3, 30)}) {
      const Vec3 world = InView(local.x, local.y, local.z);
      const Vec3 ndc = Ndc(world);
      const Vec3 viewport = camera->WorldToViewportPoint(world);
      EXPECT_NEAR(viewport.x, (ndc.x + 1) / 2, 1e-4f) << orthographic;
      EXPECT_NEAR(viewport.y, (ndc.y + 1) / 2, 1e-4f) << orthographic;
      EXPECT_NEAR(viewport.z, local.z, 1e-3f) << orthographic;
      // And back: the screen point at its distance is the world point again.
      const Vec3 again = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
      EXPECT_NEAR(glm::length(again - world), 0, 1e-3f) << orthographic;
    }
  }
}

}  // namespace

// A fixed play field: the same world rectangle on every screen shape, the view grown around it.
namespace {

using engine::Vec2;

class CameraField : public CameraProjection {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(540, 960);  // the screen is shared by every test after this one
    CameraProjection::TearDown();
  }
};

TEST_F(CameraField, WithoutOneTheFieldIsExactlyTheScreensView) {
  // Play reads the field; the career's pinned hash needs the very bits the screen corners gave.
  for (Vec2 size : {Vec2(540, 960), Vec2(960, 540), Vec2(777, 1333)}) {
    engine::Screen::SetSize(int(size.x), int(size.y));
    const float depth = -camera->transform()->position().z;
    Vec3 lb, rt;
    camera->FieldCorners(depth, lb, rt);
    EXPECT_EQ(lb, camera->ScreenToWorldPoint(Vec3(0, 0, depth))) << size.x;
    EXPECT_EQ(rt, camera->ScreenToWorldPoint(Vec3(size.x, size.y, depth))) << size.x;
    EXPECT_FLOAT_EQ(camera->playAspect(), size.x / size.y);
  }
}

TEST_F(CameraField, AFixedOneIsTheSameWorldOnEveryScreenAndFitsInsideItsView) {
  camera->orthographicSize = 3;
  camera->fieldAspect = 9.f / 16.f;
  const float depth = -camera->transform()->position().z;
  Vec3 lb0, rt0;
  camera->FieldCorners(depth, lb0, rt0);
  // The field's own corners, 2 × 3 high and 9:16, whatever the screen.
  const Vec3 expectLb = InView(-3 * 0.5625f, -3, depth), expectRt = InView(3 * 0.5625f, 3, depth);
  EXPECT_NEAR(glm::length(lb0 - expectLb), 0, 1e-5f);
  EXPECT_NEAR(glm::length(rt0 - expectRt), 0, 1e-5f);
  for (Vec2 size : {Vec2(540, 960), Vec2(1080, 1920), Vec2(960, 540), Vec2(540, 1260), Vec2(1000, 1000)}) {
    engine::Screen::SetSize(int(size.x), int(size.y));
    Vec3 lb, rt;
    camera->FieldCorners(depth, lb, rt);
    EXPECT_EQ(lb, lb0) << size.x << "x" << size.y;
    EXPECT_EQ(rt, rt0) << size.x << "x" << size.y;
    EXPECT_FLOAT_EQ(camera->playAspect(), 0.5625f);
    // On the screen: the largest 9:16 rectangle, centred.
    Vec2 min, max;
    camera->FieldOnScreen(min, max);
    const Vec2 expectSize = size.x / size.y > 0.5625f ? Vec2(size.y * 0.5625f, size.y) : Vec2(size.x, size.x / 0.5625f);
    EXPECT_NEAR(max.x - min.x, expectSize.x, 0.01f) << size.x << "x" << size.y;
    EXPECT_NEAR(max.y - min.y, expectSize.y, 0.01f) << size.x << "x" << size.y;
    EXPECT_NEAR((min.x + max.x) / 2, size.x / 2, 0.01f);
    EXPECT_NEAR((min.y + max.y) / 2, size.y / 2, 0.01f);
    // The drawing matrix puts the field's corners where the screen conversion says.
    const Vec3 ndc = Ndc(rt);
    EXPECT_NEAR((ndc.x + 1) / 2 * size.x, max.x, 0.01f) << size.x << "x" << size.y;
    EXPECT_NEAR((ndc.y + 1) / 2 * size.y, max.y, 0.01f) << size.x << "x" << size.y;
  }
}

}  // namespace
