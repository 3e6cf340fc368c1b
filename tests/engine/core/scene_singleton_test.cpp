// The scene singleton slot: who holds it as managers are made, claimed, released and destroyed.
#include "engine/core/scene_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "tests/engine/core/hook_recorder.h"

namespace engine_test {
namespace {

using engine::SingletonSlot;

// Three component types take the singleton slot in three ways: on being made, on being asked for,
// and by an explicit claim in Start. Each test loads a scene through the shared fixture and
// compares Instance() with the components it holds. A destroy is followed by FlushDestroys, so the
// teardown has run before the slot is read again.
struct OnCreation : engine::Component, engine::SceneSingleton<OnCreation, SingletonSlot::kSetOnCreation> {};

struct OnDemand : engine::Component, engine::SceneSingleton<OnDemand, SingletonSlot::kMadeOnDemand> {
  static constexpr const char* kObjectName = "OnDemand";
  // Gives the slot back during teardown, so the next Instance() makes a new manager instead of
  // returning this one.
  void OnDestroy() override { Release(); }
};

struct ByClaim : engine::Component, engine::SceneSingleton<ByClaim, SingletonSlot::kSetByClaim> {
  void Start() override { Claim(); }
};

class SceneSingletonTest : public SceneTest {};

TEST_F(SceneSingletonTest, TheNewestHoldsTheSlotAndAnOlderOneGoingLeavesItThere) {
  OnCreation *first = nullptr, *second = nullptr;
  engine::Scene& scene = Load([&](engine::Scene& s) {
    first = s.CreateObject("First")->AddComponent<OnCreation>();
    second = s.CreateObject("Second")->AddComponent<OnCreation>();
  });
  EXPECT_EQ(OnCreation::Instance(), second);
  // The object destroyed here carries the component that has already lost the slot, so its
  // teardown must not clear the pointer to second.
  scene.Destroy(first->gameObject());
  scene.FlushDestroys();
  EXPECT_EQ(OnCreation::Instance(), second) << "an older one going away leaves the newer one registered";
  engine::Engine::Instance().Shutdown();
  EXPECT_EQ(OnCreation::Instance(), nullptr) << "the slot empties with its scene";
}

TEST_F(SceneSingletonTest, MadeOnDemandIsFoundAfterwardsAndMadeAgainOnceItsSceneLetsItGo) {
  engine::Scene& scene = Load([](engine::Scene&) {});
  OnDemand* made = OnDemand::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name, "OnDemand");
  EXPECT_EQ(OnDemand::Instance(), made) << "asked again, the same one";
  scene.Destroy(made->gameObject());
  scene.FlushDestroys();
  OnDemand* again = OnDemand::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->destroyed()) << "a destroyed manager is never handed out";
}

TEST_F(SceneSingletonTest, AClaimedSlotIsEmptyUntilTheClaim) {
  ByClaim* panel = nullptr;
  Load([&](engine::Scene& s) { panel = s.CreateObject("Panel")->AddComponent<ByClaim>(); });
  EXPECT_EQ(ByClaim::Instance(), nullptr) << "made, not yet set up";
  // Start runs in a frame and not inside Load, so the claim needs this one step.
  engine::HeadlessPlatform::Step(1);
  EXPECT_EQ(ByClaim::Instance(), panel);
}

}  // namespace
}  // namespace engine_test
