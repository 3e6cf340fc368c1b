// The scene utility: its instance, the cached half screen width, gated vibration, descendant lookup
// and adding a component by class name with its fields wired to like-named children.
#include "game/core/helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "game/core/component_registry.h"
#include "game/core/pool_object.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Transform;

class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().RegisterScene(42, "Helper", [this](engine::Scene& s) {
      SceneObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      camera = cam->AddComponent<engine::Camera>();
      camera->orthographicSize = 3;
      helper = s.CreateObject("Helper")->AddComponent<Helper>();
      helper->mainCamera = camera;
      root = s.CreateObject("root");
    });
    engine::Engine::Instance().LoadScene(42);
    engine::HeadlessPlatform::Step(1);
  }
  void TearDown() override { engine::Engine::Instance().Shutdown(); }

  SceneObject* Child(SceneObject* parent, const char* name) {
    return engine::Engine::Instance().activeScene()->CreateObject(name, parent);
  }

  engine::Camera* camera = nullptr;
  Helper* helper = nullptr;
  SceneObject* root = nullptr;
};

TEST_F(HelperTest, InstanceIsTheSceneHelperUntilTheSceneGoes) {
  EXPECT_EQ(Helper::Instance(), helper);
  engine::Engine::Instance().Shutdown();
  EXPECT_EQ(Helper::Instance(), nullptr);
}

TEST_F(HelperTest, HalfScreenWidthIsComputedOnceThenCached) {
  // 540×960 screen: aspect 0.5625.
  EXPECT_FLOAT_EQ(helper->halfScreenWidth(), 3 * 0.5625f);
  camera->orthographicSize = 5;
  EXPECT_FLOAT_EQ(helper->halfScreenWidth(), 3 * 0.5625f);
  EXPECT_FLOAT_EQ(helper->CalcHalfScreenWidth(), 5 * 0.5625f);
  helper->mainCamera = nullptr;  // unset: the camera tagged MainCamera
  EXPECT_FLOAT_EQ(helper->CalcHalfScreenWidth(), 5 * 0.5625f);
}

// A resized window or a turned phone makes a new cache; the same size keeps the old one.
TEST_F(HelperTest, HalfScreenWidthFollowsTheScreenWhenItChanges) {
  struct Case {
    int width, height;
    float half;  // at orthographic size 3
  } cases[] = {{540, 960, 3 * 0.5625f}, {768, 1024, 3 * 0.75f}, {720, 1680, 3 * 9.f / 21.f}, {540, 960, 3 * 0.5625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(helper->halfScreenWidth(), c.half);
    camera->orthographicSize = 4;  // not a screen change: still cached
    EXPECT_FLOAT_EQ(helper->halfScreenWidth(), c.half);
    camera->orthographicSize = 3;
  }
  engine::Screen::SetSafeInsets({0, 0, 40, 0});  // any change to the screen drops the cache
  camera->orthographicSize = 4;
  EXPECT_FLOAT_EQ(helper->halfScreenWidth(), 4 * 0.5625f);
  engine::Screen::SetSafeInsets({});
}

TEST_F(HelperTest, VibratesOnlyWhileTheSettingAllowsIt) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    engine::Vibration::Reset();
    helper->isShake = allowed;
    helper->Vibrate();
    EXPECT_EQ(engine::Vibration::count(), allowed ? 1 : 0);
  }
}

TEST_F(HelperTest, FindChildPrefersDirectChildrenThenTheEarliestSubtree) {
  //  root ─ a ─ a1 ─ deep
  //       │    └ shared        (depth 2, under the earliest child)
  //       ├ b ─ shared         (depth 2, later child)
  //       │   └ deep
  //       └ shared             (direct child, created last)
  SceneObject* a = Child(root, "a");
  SceneObject* a1 = Child(a, "a1");
  SceneObject* aDeep = Child(a1, "deep");
  SceneObject* aShared = Child(a, "shared");
  SceneObject* b = Child(root, "b");
  Child(b, "shared");
  SceneObject* bDeep = Child(b, "deep");
  SceneObject* direct = Child(root, "shared");

  struct Case {
    Transform* parent;
    const char* name;
    SceneObject* expected;
  };
  const Case cases[] = {
      {root->transform(), "shared", direct},   {a->transform(), "shared", aShared},
      {root->transform(), "deep", aDeep},  // depth first: a's subtree before b's
      {b->transform(), "deep", bDeep},         {root->transform(), "b/deep", bDeep},
      {root->transform(), "missing", nullptr}, {nullptr, "a", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* found = Helper::FindChild(c.parent, c.name);
    EXPECT_EQ(found ? found->gameObject() : nullptr, c.expected);
  }
}

struct Badge : engine::Component {};

// A shop-item-like component: one field of each wireable kind, one with no child, one not registered.
struct Item : engine::Component {
  Transform* icon = nullptr;
  SceneObject* lockMask = nullptr;
  Badge* badge = nullptr;      // the child has one
  Badge* ribbon = nullptr;     // the child has none: one is added
  Transform* price = nullptr;  // no child of that name
  std::vector<Transform*> stars;
};

TEST_F(HelperTest, AddScriptAddsTheNamedTypeAndWiresFieldsToLikeNamedDescendants) {
  ComponentRegistry::Register<Item>("Item", {{"icon", &Item::icon},
                                             {"lockMask", &Item::lockMask},
                                             {"badge", &Item::badge},
                                             {"ribbon", &Item::ribbon},
                                             {"price", &Item::price}});
  SceneObject* frame = Child(root, "frame");
  SceneObject* icon = Child(frame, "icon");
  SceneObject* lockMask = Child(root, "lockMask");
  SceneObject* badgeChild = Child(root, "badge");
  Badge* existing = badgeChild->AddComponent<Badge>();
  SceneObject* ribbonChild = Child(frame, "ribbon");
  Child(root, "stars");

  auto* item = dynamic_cast<Item*>(Helper::AddScript(root, "Item"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(root->GetComponent<Item>(), item);
  EXPECT_EQ(item->icon, icon->transform());
  EXPECT_EQ(item->lockMask, lockMask);
  EXPECT_EQ(item->badge, existing);
  ASSERT_NE(item->ribbon, nullptr);
  EXPECT_EQ(item->ribbon, ribbonChild->GetComponent<Badge>());
  EXPECT_EQ(item->price, nullptr);
  EXPECT_TRUE(item->stars.empty());
}

TEST_F(HelperTest, AddScriptResolvesTheGamesOwnTypesAndIgnoresWhatItCannotResolve) {
  EXPECT_NE(dynamic_cast<PoolObject*>(Helper::AddScript(root, "PoolObject")), nullptr);
  const size_t before = root->components().size();
  EXPECT_EQ(Helper::AddScript(root, "NoSuchComponent"), nullptr);
  EXPECT_EQ(Helper::AddScript(nullptr, "PoolObject"), nullptr);
  EXPECT_EQ(root->components().size(), before);
}

}  // namespace
}  // namespace game
