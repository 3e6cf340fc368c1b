// The clips that give presses, purchases, shots and crashes their feel, heard on the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/game_const.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/car_collision.h"
#include "game/player/car_weapon.h"
#include "support/game_scene_fixture.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using game::SoundManager;

// Buttons, the gun and an enemy hit are driven in the game scene while a recording audio backend
// notes the path of each one-shot, and the tests count those paths. The fixture registers the four
// clips itself and puts the recorder in place before a test loads the scene. Each test clears the
// record once its scene is ready, and later counts add up from there.
int Count(const std::vector<std::string>& heard, std::string_view path) {
  return int(std::count(heard.begin(), heard.end(), path));
}

class FeelSoundsTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    auto backend = std::make_unique<game::flow_test::HeardAudio>();
    // The pointer is taken before the move hands the recorder over, so it is borrowed and must not
    // be used once TearDown has replaced the backend.
    heard = backend.get();
    engine::AudioBackend::Set(std::move(backend));
    for (std::string_view path : {SoundManager::kClick, SoundManager::kBuy, SoundManager::kShoot, SoundManager::kCrash}) {
      auto clip = std::make_unique<engine::AudioClip>();
      // The recorder notes the clip's own path, so the path is set here as well as used as the
      // key; without it the counts would stay at zero.
      clip->path = std::string(path);
      engine::Assets::Register(std::string(path), std::move(clip));
    }
  }
  void TearDown() override {
    // The scene goes first, while the clips and the backend it may still use are in place.
    GameSceneTest::TearDown();
    engine::Assets::Clear();
    engine::AudioBackend::Set(nullptr);
  }
  game::flow_test::HeardAudio* heard = nullptr;
};

TEST_F(FeelSoundsTest, EveryButtonPressClicksAndAPurchaseRingsTheTill) {
  // The coins pay for the first skin, and what is left must not pay for the second.
  WriteFile("Coin.json", "{\"CoinCount\":500}\n");
  WriteFile("LocalLevel.json", "{\"level\":10,\"levelType\":0,\"nextType\":0}\n");
  LoadGameScene();
  heard->oneShots.clear();
  ASSERT_TRUE(Tap("SettingButton"));
  ASSERT_TRUE(Tap("ShopButton"));
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kClick), 2);
  ASSERT_TRUE(Tap("UIShop", "Skin (4)"));
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kBuy), 0) << "choosing is not buying";
  ASSERT_TRUE(Tap("UnLockButton"));
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kBuy), 1);
  // A purchase that cannot be paid is only a click.
  ASSERT_TRUE(Tap("UIShop", "Skin (5)"));
  ASSERT_TRUE(Tap("UnLockButton"));
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kBuy), 1);
  EXPECT_GE(Count(heard->oneShots, SoundManager::kClick), 5);
}

TEST_F(FeelSoundsTest, EachVolleyOfTheGunShootsAndAnEnemyHitCrashes) {
  LoadGameScene();
  SkipTutorial();
  StartRun();
  Step(30);
  heard->oneShots.clear();
  auto* weapon = game::Ability::AddAbility<game::CarWeapon>(car(), 10);
  ASSERT_NE(weapon, nullptr);
  // No frame has run since the gun was added, so this shot must come from adding it.
  const int shotsAtOnce = Count(heard->oneShots, SoundManager::kShoot);
  EXPECT_EQ(shotsAtOnce, 1) << "the first volley goes off as the gun is taken";
  Step(120);
  EXPECT_GT(Count(heard->oneShots, SoundManager::kShoot), shotsAtOnce);
  weapon->GunStop();
  // The count is taken after the stop, so only shots from the next 60 frames could raise it.
  const int shots = Count(heard->oneShots, SoundManager::kShoot);
  Step(60);
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kShoot), shots) << "no shots once the gun is gone";

  engine::SceneObject* enemy = nullptr;
  // The condition stores the enemy as it tests for it, so the pointer is set once the wait
  // succeeds.
  ASSERT_TRUE(StepUntil([&] { return (enemy = engine::Engine::Instance().activeScene()->FindWithTag(
                                          game::GameConst::enemy_Tag)) != nullptr; },
                        600));
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kCrash), 0);
  engine::Collision2D hit;
  hit.gameObject = enemy;
  // The hit is handed straight to the handler, so the test does not wait for the car and the enemy
  // to meet.
  car()->GetComponent<game::CarCollision>()->OnCollisionEnter2D(hit);
  EXPECT_EQ(Count(heard->oneShots, SoundManager::kCrash), 1);
}

}  // namespace
