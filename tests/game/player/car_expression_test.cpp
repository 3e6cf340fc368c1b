// Emoji and effects around the player car: the bubble's faces and how long they stay, the lose
// face left behind, the explosion's lifetime, the blink and the camera shake.
#include "game/player/car_expression.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/player/ability.h"
#include "player_fixture.h"

namespace game::player_test {
namespace {

class CarExpressionTest : public SwitchedOnCarTest {
 protected:
  // No face pictures here: a missing face is an empty image.
  bool BubbleUp() const { return car.bubble->activeSelf(); }
};

TEST_F(CarExpressionTest, SeveralEnemyDeathsShowOneVictoryFaceForThreeSeconds) {
  EXPECT_FALSE(BubbleUp());
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  ASSERT_TRUE(BubbleUp());
  StepSeconds(1);
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  StepSeconds(1);
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  StepSeconds(0.95f);
  EXPECT_TRUE(BubbleUp());
  StepSeconds(0.1f);
  EXPECT_FALSE(BubbleUp());
}

// The earlier countdown is not stopped, so a drunk face over a victory face lasts what is left.
TEST_F(CarExpressionTest, LiquorReplacesAVictoryFaceWhoseCountdownStillHidesIt) {
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  StepSeconds(2);
  Send(GameEventType::Game_GetLiquor);
  EXPECT_TRUE(BubbleUp());
  StepSeconds(1.1f);
  EXPECT_FALSE(BubbleUp());
  // Hidden, the bubble shows the next victory again.
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  EXPECT_TRUE(BubbleUp());
}

TEST_F(CarExpressionTest, TheFaceStaysUprightWhileTheCarTurns) {
  for (float heading : {90.f, -135.f, 180.f}) {
    SCOPED_TRACE(heading);
    car.object->transform()->SetRotation(engine::RotationZ(heading));
    Step(1);
    EXPECT_NEAR(engine::AngleZ(car.face->transform()->rotation()), 0, 1e-3);
  }
}

TEST_F(CarExpressionTest, SwitchingTheCarOffHidesTheBubbleAndDropsEveryCountdown) {
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  StepSeconds(1);
  Send(GameEventType::Game_GetLiquor);
  car.behavior->SetActived(false);
  Step(1);
  // The liquor's own countdown belongs to its ability, which the next run start cancels.
  std::vector<GameTimer*> timers;
  car.object->GetComponents(timers);
  std::vector<Ability*> abilities;
  car.object->GetComponents(abilities);
  for (Ability* ability : abilities) std::erase(timers, ability->timer.get());
  EXPECT_TRUE(timers.empty());
  car.behavior->SetActived(true);
  EXPECT_FALSE(BubbleUp());
  // An inactive car cheers no victory.
  car.behavior->SetActived(false);
  Send(GameEventType::Enemy_Death, {AnEnemy()});
  EXPECT_FALSE(car.bubble->activeSelf());
}

TEST_F(CarExpressionTest, ALoseFaceStaysWhereTheCarDiedForTwoSeconds) {
  car.object->transform()->SetPosition({3, -2, 0});
  car.object->transform()->SetRotation(engine::RotationZ(40));
  car.health->DestoryCar(true);
  SceneObject* face = nullptr;
  for (SceneObject* root : engine::Engine::Instance().activeScene()->roots())
    if (root->GetComponent<LoseExpression>() && root->activeSelf()) face = root;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->transform()->position(), Vec3(3, -2, 0));
  EXPECT_NEAR(engine::AngleZ(face->transform()->rotation()), 0, 1e-4);
  StepSeconds(1.95f);
  EXPECT_TRUE(face->activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(face->activeSelf());
}

TEST_F(CarExpressionTest, AnExplosionPlaysAndGoesBackAfterPointEightSeconds) {
  engine::LogCapture log;
  SceneObject* boom = pools->GetObjectFromPool(GameConst::expolsion_PoolName, {1, 1, 0}, engine::Identity());
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(boom->GetComponent<engine::ParticleSystem>()->isPlaying());
  StepSeconds(0.75f);
  EXPECT_TRUE(boom->activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(boom->activeSelf());
  // It went back exactly once: no double-return warning, neither now nor later.
  StepSeconds(2);
  // (Play begins by itself once the goal card times out; what its spawners log is not this.)
  for (const engine::LogLine& line : log.lines)
    EXPECT_EQ(line.text.find("already in pool"), std::string::npos) << line.text;
}

TEST_F(CarExpressionTest, TheBlinkAlternatesThePictureAndEndsShown) {
  car.health->StartInvincibleEffect();
  int hiddenFrames = 0, flips = 0;
  bool was = true;
  for (int f = 0; f < 3 * 60 + 5; ++f) {
    Step(1);
    bool shown = car.skin->activeSelf();
    hiddenFrames += !shown;
    flips += shown != was;
    was = shown;
  }
  EXPECT_TRUE(car.skin->activeSelf());
  // 0.15 s shown, 0.2 s hidden, for 3 s: eight or nine of each phase.
  EXPECT_GE(flips, 16);
  EXPECT_LE(flips, 18);
  EXPECT_NEAR(hiddenFrames, 3 * 60 * 0.2 / 0.35, 12);
}

TEST_F(CarExpressionTest, ACarSwitchedOffMidBlinkShowsItsPictureNextTime) {
  car.health->StartInvincibleEffect();
  StepSeconds(0.25f);  // in a hidden phase
  ASSERT_FALSE(car.skin->activeSelf());
  car.behavior->SetActived(false);
  car.behavior->SetActived(true);
  EXPECT_TRUE(car.skin->activeSelf());
}

TEST_F(CarExpressionTest, TheDeathShakeMovesTheCameraAndPutsItBack) {
  Vec3 home = camera->transform()->position();
  camera->GetComponent<CameraControl>()->Shake();
  float furthest = 0;
  for (int f = 0; f < 30; ++f) {
    Step(1);
    furthest = std::max(furthest, engine::Magnitude(camera->transform()->position() - home));
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_LE(furthest, 0.6f + 1e-4f);
  StepSeconds(0.2f);
  EXPECT_EQ(camera->transform()->position(), home);
}

// Which face each event puts up, from the chosen expression folder (the first while nothing is
// chosen), and what an event does to a face already up: liquor replaces it, a victory does not.
class CarExpressionFaceTest : public CarExpressionTest {
 protected:
  void SetUp() override {
    for (std::string_view kind : {"Exp_Drunk", "Exp_Victory", "Exp_Lose"})
      for (int i = 0; i < 4; ++i) {
        const std::string path = "Image/Expression/Exp0/" + std::string(kind) + "_" + std::to_string(i);
        auto sprite = std::make_unique<engine::Sprite>();
        sprite->file = path;
        engine::Assets::Register(path, std::move(sprite));
      }
    CarExpressionTest::SetUp();
  }
  void TearDown() override {
    CarExpressionTest::TearDown();
    engine::Assets::Clear();
  }
  // The kind of the face IMAGE shows: "Exp_Drunk", "Exp_Victory", "Exp_Lose", or "none".
  static std::string Kind(const engine::Image* image) {
    if (!image->sprite()) return "none";
    std::string file = image->sprite()->file;
    return file.substr(file.rfind('/') + 1, file.rfind('_') - file.rfind('/') - 1);
  }
};

TEST_F(CarExpressionFaceTest, EachEventShowsItsFaceAndOnlyLiquorReplacesOneAlreadyUp) {
  struct Row {
    std::vector<GameEventType> events;
    const char* face;
  };
  const Row rows[] = {
      {{GameEventType::Game_GetLiquor}, "Exp_Drunk"},
      {{GameEventType::Enemy_Death}, "Exp_Victory"},
      {{GameEventType::Enemy_Death, GameEventType::Game_GetLiquor}, "Exp_Drunk"},
      {{GameEventType::Game_GetLiquor, GameEventType::Enemy_Death}, "Exp_Drunk"},
      {{GameEventType::Enemy_Death, GameEventType::Enemy_Death}, "Exp_Victory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "ending with " << int(row.events.back()));
    car.behavior->SetActived(false);  // a fresh car: bubble hidden, no countdown left
    car.behavior->SetActived(true);
    car.face->SetSprite(nullptr);
    for (GameEventType e : row.events) {
      if (e == GameEventType::Enemy_Death)
        Send(e, {AnEnemy()});
      else
        Send(e);
      Step(1);
    }
    EXPECT_TRUE(BubbleUp());
    EXPECT_EQ(Kind(car.face), row.face);
  }
}

TEST_F(CarExpressionFaceTest, TheEndOfARunLeavesALoseFaceAndLeavesTheBubbleAlone) {
  Send(GameEventType::Game_GetLiquor);
  car.health->DestoryCar(false);
  const engine::Image* lose = nullptr;
  for (SceneObject* root : engine::Engine::Instance().activeScene()->roots())
    if (auto* face = root->GetComponent<LoseExpression>(); face && root->activeSelf()) lose = face->expression_Image;
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(Kind(lose), "Exp_Lose");
  EXPECT_EQ(Kind(car.face), "Exp_Drunk");
}

}  // namespace
}  // namespace game::player_test
