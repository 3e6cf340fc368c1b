// Which camera is the main one: the first enabled camera on an active object tagged "MainCamera".
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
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
