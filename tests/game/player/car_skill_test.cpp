// Car skills by skin: what each saved car announces, its picture, the extra life that runs out and
// the bomb that goes off by itself.
#include "game/player/car_skill.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_handler.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/save_car_id.h"
#include "support/event_recorder.h"
#include "support/headless_test.h"

namespace game {
namespace {

using testing_support::EventRecorder;

// Runs CarSkill on a bare car object and checks what it announces, shows and does over time for
// each saved car id. The order matters: SaveCar writes the id, then Initialize picks it up, sends
// Skill_All and starts the timed skills. Time is passed by stepping frames, 60 to the second, and
// events are placed by their frame number. Loading scene 2010 builds a new car and points the
// shared skill member at it, so tests that go through several cars with timed skills reload the
// scene for each.
class CarSkillTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    for (int i = 0; i < 16; ++i) {
      auto sprite = std::make_unique<engine::Sprite>();
      // The file name doubles as a label that Picture returns, so a test can tell which of the
      // sixteen sprites is shown.
      sprite->file = "car" + std::to_string(i);
      engine::Assets::Register("Sprite/UI/ShopUI/Car/Car" + std::to_string(i), std::move(sprite));
    }
    engine::Engine::Instance().RegisterScene(2010, "Skills", [this](engine::Scene& s) {
      engine::SceneObject* car = s.CreateObject("Car");
      skill = car->AddComponent<CarSkill>();
      skill->skin = s.CreateObject("Skin", car)->AddComponent<engine::SpriteRenderer>();
    });
    engine::Engine::Instance().LoadScene(2010);
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    // The asset registry is shared by the whole process, so sprites left in it would still be
    // found by later tests.
    engine::Assets::Clear();
  }
  void SaveCar(int id) { LocalSave::Write(GameConst::FileName_CarId, SaveCarID{id}); }
  std::string Picture() const { return skill->skin->sprite() ? skill->skin->sprite()->file : "none"; }

  CarSkill* skill = nullptr;
  EventRecorder all{GameEventType::Skill_All};
};

TEST_F(CarSkillTest, EachSavedCarAnnouncesItsSkillsAndShowsItsPicture) {
  struct Row {
    std::optional<int> saved;
    float gunTime;
    int coinsPerGun, speedRate, lives;
    const char* picture;
  };
  // The base is 7, 9, 100 and 1, and a car departs from it in one value at most. Cars 10 to 12
  // announce plain base values because their bomb skill is not part of this event.
  const Row rows[] = {
      {std::nullopt, 7, 9, 100, 1, "car0"},
      {0, 7, 9, 100, 1, "car0"},
      {1, 7, 9, 100, 2, "car1"},
      {2, 7, 9, 100, 2, "car2"},
      {3, 7, 9, 100, 2, "car3"},
      {4, 8, 9, 100, 1, "car4"},
      {5, 9, 9, 100, 1, "car5"},
      {6, 10, 9, 100, 1, "car6"},
      {7, 7, 8, 100, 1, "car7"},
      {8, 7, 7, 100, 1, "car8"},
      {9, 7, 6, 100, 1, "car9"},
      {10, 7, 9, 100, 1, "car10"},
      {11, 7, 9, 100, 1, "car11"},
      {12, 7, 9, 100, 1, "car12"},
      {13, 7, 9, 105, 1, "car13"},
      {14, 7, 9, 107, 1, "car14"},
      {15, 7, 9, 100, 2, "car15"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saved ? std::to_string(*row.saved) : "nothing saved");
    // Removes the previous id first, so the row without a saved car really finds no file and falls
    // back to car 0.
    LocalSave::DeleteFile(GameConst::FileName_CarId);
    if (row.saved) SaveCar(*row.saved);
    all.Clear();
    // The same component serves all rows, so each start must return to the base before applying a
    // skill: car 4 has to announce 1 life right after car 3 announced 2.
    skill->Initialize();
    ASSERT_EQ(all.sent.size(), 1u);
    const EventParams& p = all.Params(0);
    EXPECT_EQ(p[0].Get<float>(), row.gunTime);
    EXPECT_EQ(p[1].Get<int32_t>(), row.coinsPerGun);
    EXPECT_EQ(p[2].Get<int32_t>(), row.speedRate);
    EXPECT_EQ(p[3].Get<int32_t>(), row.lives);
    EXPECT_EQ(int(skill->CarId), row.saved.value_or(0));
    EXPECT_EQ(Picture(), row.picture);
  }
}

TEST_F(CarSkillTest, ACarBeyondTheCatalogueChangesNothing) {
  SaveCar(13);
  skill->Initialize();
  // Ids run from 0 to 15, so 16 is the first one past the end. The event total stays at 1 and car
  // 13's speed of 105 and picture remain.
  SaveCar(16);
  skill->Initialize();
  EXPECT_EQ(all.sent.size(), 1u);
  EXPECT_EQ(skill->CarId, SkinID::Car13);
  EXPECT_EQ(skill->SpeendRate, 105);
  EXPECT_EQ(Picture(), "car13");
  // A negative id from a hand-edited file names no picture and keeps the base skills.
  SaveCar(-4);
  skill->Initialize();
  ASSERT_EQ(all.sent.size(), 2u);
  // Unlike an id past the end, a negative one does send the event, with the speed back at 100
  // instead of car 13's 105.
  EXPECT_EQ(all.Params(1)[2].Get<int32_t>(), 100);
  EXPECT_EQ(Picture(), "none");
}

TEST_F(CarSkillTest, AnExtraLifeRunsOutOnceItsTimeHasPassed) {
  struct Row {
    int car;
    float seconds;  // when the life runs out; 0: never
  };
  // Car 15 also starts with 2 lives, but its extra life has no time limit, so it must stay silent
  // like car 0.
  for (Row row : {Row{1, 20}, Row{2, 25}, Row{3, 30}, Row{15, 0}, Row{0, 0}}) {
    SCOPED_TRACE(row.car);
    // A fresh scene drops the previous car and its running countdown, which could otherwise report
    // into this row's recorder.
    engine::Engine::Instance().LoadScene(2010);
    EventRecorder change{GameEventType::Skill_LifeChange};
    SaveCar(row.car);
    engine::HeadlessPlatform::Step(1);
    int start = engine::Time::frameCount();
    skill->Initialize();
    // Forty seconds outlasts the longest life time of 30, so it serves the rows that expect
    // nothing and also shows that the loss is reported only once.
    engine::HeadlessPlatform::Step(60 * 40);
    if (row.seconds == 0) {
      EXPECT_TRUE(change.sent.empty());
      continue;
    }
    ASSERT_EQ(change.sent.size(), 1u);
    EXPECT_EQ(change.Params(0)[0].Get<int32_t>(), 1);
    // The first frame at which more than the life time has been added up.
    EXPECT_NEAR(change.frames[0] - start, row.seconds * 60 + 1, 1.5);
  }
}

TEST_F(CarSkillTest, TheBombSkillGoesOffEveryPeriodUntilTheCarIsSwitchedOff) {
  EventRecorder boom{GameEventType::Game_GetBoom};
  SaveCar(12);
  skill->Initialize();
  int start = engine::Time::frameCount();
  // A second start of play while still switched on restarts the period, it does not add a bomb.
  engine::HeadlessPlatform::Step(60 * 10);
  skill->Initialize();
  start = engine::Time::frameCount();
  // Long enough for the bombs near 30 and 60 seconds. Had the first start's routine survived, it
  // would add two more, at about 20 and 50 seconds after the restart.
  engine::HeadlessPlatform::Step(60 * 61);
  ASSERT_EQ(boom.frames.size(), 2u);
  EXPECT_FALSE(boom.Params(0).present());
  EXPECT_NEAR(boom.frames[0] - start, 30 * 60 + 1, 1.5);
  EXPECT_NEAR(boom.frames[1] - boom.frames[0], 30 * 60 + 2, 1.5);

  skill->gameObject()->SetActive(false);
  // The next bomb would have been due within these 40 seconds, so an unchanged count shows that
  // the routine has stopped.
  engine::HeadlessPlatform::Step(60 * 40);
  EXPECT_EQ(boom.frames.size(), 2u);
}

TEST_F(CarSkillTest, PausedTimeHoldsBothRoutines) {
  EventRecorder boom{GameEventType::Game_GetBoom};
  EventRecorder change{GameEventType::Skill_LifeChange};
  SaveCar(12);
  skill->Initialize();
  skill->lifeCount = 2;  // a Car12 with an extra life, so both routines run
  skill->lifeTime = 20;
  engine::Time::SetTimeScale(0);
  engine::HeadlessPlatform::Step(60 * 40);
  // The time scale is global, so it goes back to 1 before the test ends.
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(boom.frames.empty());
  EXPECT_TRUE(change.frames.empty());
}

TEST_F(CarSkillTest, EachBombSkinHasItsOwnPeriodAndTheOthersNone) {
  struct Row {
    int car;
    int seconds;  // the first bomb once more than this has passed; 0: never
  };
  std::vector<Row> rows = {{10, 60}, {11, 45}, {12, 30}};
  for (int car : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15}) rows.push_back({car, 0});
  for (Row row : rows) {
    SCOPED_TRACE(row.car);
    engine::Engine::Instance().LoadScene(2010);
    EventRecorder boom{GameEventType::Game_GetBoom};
    SaveCar(row.car);
    engine::HeadlessPlatform::Step(1);
    const int start = engine::Time::frameCount();
    skill->Initialize();
    // Two seconds past the period leaves room for one bomb but not a second, for example 32
    // seconds for car 12. The others run 65 seconds, beyond the longest period of 60.
    engine::HeadlessPlatform::Step(60 * (row.seconds ? row.seconds + 2 : 65));
    if (row.seconds == 0) {
      EXPECT_TRUE(boom.frames.empty());
      continue;
    }
    ASSERT_EQ(boom.frames.size(), 1u);
    EXPECT_NEAR(boom.frames[0] - start, row.seconds * 60 + 1, 1.5);
  }
}

}  // namespace
}  // namespace game
