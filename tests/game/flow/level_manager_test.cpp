// The level goal tracker: goal kinds and targets, the units that count, the timed goals, the pass
// and what it saves, and the bag of goal kinds.
#include "game/flow/level_manager.h"

#include <limits>
#include <set>

#include "game/core/random_level.h"
#include "game/player/ability.h"
#include "game/player/car_weapon.h"
#include "tests/game/flow/flow_fixture.h"

namespace game::flow_test {
namespace {

using LevelManagerTest = FlowTest;

// Each call is one unit of progress towards the level goal. The tracker takes it only when its
// kind matches the goal being played, so the tests can drive a goal without staging coins or
// crashes.
void Unit(LevelType kind) { Send(GameEventType::Level_Params, {EventParam(kind)}); }

// The id is the position plus one and equals the numeric value of the goal kind, so {7, 1} becomes
// {1, 7}, {2, 1}: seven coin levels passed and one survive level. The order of the counts in every
// list passed here therefore matters.
std::vector<LevelTerm> Terms(std::vector<int> counts) {
  std::vector<LevelTerm> terms;
  for (size_t i = 0; i < counts.size(); ++i) terms.push_back({int32_t(i + 1), counts[i]});
  return terms;
}

// The first half builds with no saved files and looks at what the build wrote. The second half
// saves its own pass counts between two builds and expects them back unchanged, so the defaults
// may only fill a gap and never overwrite progress.
TEST_F(LevelManagerTest, HelloTheDefaultFilesAreWrittenBeforeTheFirstFrameAndKeptWhenPresent) {
  Build();
  EXPECT_EQ(Saved<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm), Terms({0, 0, 0, 0, 0}));
  std::optional<RandomLevel> bag = Saved<RandomLevel>(GameConst::FileName_RandomLevel);
  ASSERT_TRUE(bag && bag->Use && bag->All);
  EXPECT_TRUE(bag->Use->empty());
  EXPECT_EQ(*bag->All,
            (std::vector<LevelType>{LevelType::CollectCoin, LevelType::DestoryCar, LevelType::DestoryCarTenMin,
                                    LevelType::SpeedupTime, LevelType::SurviveTime}));
  // The engine has to be down before the counts are saved, so that the second Build starts afresh
  // and meets a file that is already there.
  engine::Engine::Instance().Shutdown();

  SavePassCounts({7, 1, 0, 2, 0});
  Build();
  EXPECT_EQ(Saved<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm), Terms({7, 1, 0, 2, 0}));
}

// Each row: the saved level and next kind, the pass counts (empty: no "LevelTerm.json"), the goal
// that results and how many units pass it: the last one does, the one before does not.
TEST_F(LevelManagerTest, EachGoalKindPassesExactlyAtItsTarget) {
  // The targets behind the rows, with N as the kind's pass count plus one: coins take 3N - 12 from
  // level 6 on and level + 1 before it, cars take N + 2, and survival takes 10N + 50 seconds. With
  // 6 coin passes N is 7, so 9 coins; with 2 survive passes N is 3, so 80 seconds. Speedup goes by
  // the level instead: 6 at level 10, 7 at level 11, and no more than 30.
  struct Row {
    int32_t level;
    int32_t next;
    std::vector<int> passCounts;
    LevelType goal;
    int units;
  };
  // The counts of a player who has just reached level 6: the first five levels all ask for coins,
  // and no other kind has been passed yet.
  const std::vector<int> afterFive = {5, 0, 0, 0, 0};
  const Row rows[] = {
      {1, 0, afterFive, LevelType::CollectCoin, 2},
      {5, 0, afterFive, LevelType::CollectCoin, 6},
      {6, 1, afterFive, LevelType::CollectCoin, 6},
      {9, 1, {6, 0, 0, 0, 0}, LevelType::CollectCoin, 9},
      {6, 2, afterFive, LevelType::SurviveTime, 61},
      {12, 2, {5, 2, 0, 0, 0}, LevelType::SurviveTime, 81},
      {6, 3, afterFive, LevelType::DestoryCar, 3},
      {8, 3, {5, 0, 2, 0, 0}, LevelType::DestoryCar, 5},
      {6, 4, afterFive, LevelType::DestoryCarTenMin, 3},
      {6, 5, afterFive, LevelType::SpeedupTime, 6},
      {10, 5, afterFive, LevelType::SpeedupTime, 6},
      {11, 5, afterFive, LevelType::SpeedupTime, 7},
      {130, 5, afterFive, LevelType::SpeedupTime, 30},
      {200, 5, afterFive, LevelType::SpeedupTime, 30},
      // A kind with no pass count cannot be set up: such a level asks for coins.
      {7, 0, afterFive, LevelType::CollectCoin, 6},
      {7, 9, afterFive, LevelType::CollectCoin, 6},
      // Without pass counts 3N - 12 would be negative: one coin at least.
      {8, 1, {}, LevelType::CollectCoin, 1},
  };
  Build();
  // One build serves all rows, because StartGame reads the saved level and the counts again. Both
  // must be on disk before it is called.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "level " << row.level << " next " << row.next);
    SaveLevel(row.level, LevelType(row.next));
    // The file has to be deleted here, or the counts of the row before would still be read.
    if (row.passCounts.empty())
      LocalSave::DeleteFile(GameConst::FileName_LevelTerm);
    else
      SavePassCounts(row.passCounts);
    gm->StartGame();
    EventRecorder passes{GameEventType::Level_Pass};
    ASSERT_EQ(levels->LevelType, row.goal);
    // Coins serve as the wrong kind for every goal except the coin goal itself, which gets a car
    // instead.
    LevelType other = row.goal == LevelType::CollectCoin ? LevelType::DestoryCar : LevelType::CollectCoin;
    Unit(other);  // another kind's unit counts for nothing
    // This sends one unit fewer than the row asks for. A survive level of 60 seconds gets 60 units
    // here and passes only on the 61st, since its first unit falls at second zero.
    for (int i = 1; i < row.units; ++i) Unit(row.goal);
    EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 0);
    Unit(row.goal);
    ASSERT_EQ(passes.Count(GameEventType::Level_Pass), 1);
    // The event carries the level just passed, not the one that comes next.
    EXPECT_EQ(passes.sent[0].Params[0].Get<int32_t>(), row.level);
    // With the goal cleared to NULL_, no later unit can match it, which keeps one level from
    // passing twice.
    EXPECT_EQ(levels->LevelType, LevelType::NULL_);
    Unit(row.goal);  // a passed level counts nothing more
    EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 1);
  }
}

// Saved numbers anywhere in 32 bits: the targets saturate, a negative count counts as none, a
// level below the first plays the first.
TEST_F(LevelManagerTest, SavedNumbersAtTheEdgesOfTheirRangeGiveSaneTargets) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The target is 64 bits wide because a saturated survive count gives 10 * 2147483647 + 50 =
  // 21474836520, far beyond 32 bits. Adding one to a count of kMax must stay at kMax, and kMax - 1
  // becomes N = kMax, where the + 2 of the car goal must saturate as well. A count of kMin is
  // taken as 0, so N is 1 and the target is 3 cars.
  struct Row {
    int32_t level;
    LevelType next;
    std::vector<int> passCounts;
    int32_t playedLevel;
    LevelType goal;
    int64_t target;
  };
  const Row rows[] = {
      {kMin, LevelType::NULL_, {5, 0, 0, 0, 0}, 1, LevelType::CollectCoin, 2},
      {8, LevelType::CollectCoin, {kMax, 0, 0, 0, 0}, 8, LevelType::CollectCoin, kMax},
      {8, LevelType::DestoryCar, {5, 0, kMax, 0, 0}, 8, LevelType::DestoryCar, kMax},
      {8, LevelType::DestoryCar, {5, 0, kMax - 1, 0, 0}, 8, LevelType::DestoryCar, kMax},
      {8, LevelType::DestoryCar, {5, 0, kMin, 0, 0}, 8, LevelType::DestoryCar, 3},
      {8, LevelType::SurviveTime, {5, kMax, 0, 0, 0}, 8, LevelType::SurviveTime, 10 * int64_t(kMax) + 50},
      {kMax, LevelType::SpeedupTime, {5, 0, 0, 0, 0}, kMax, LevelType::SpeedupTime, 30},
  };
  Build();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "level " << row.level << " next " << int(row.next));
    SaveLevel(row.level, row.next);
    SavePassCounts(row.passCounts);
    gm->StartGame();
    EXPECT_EQ(levels->Level, row.playedLevel);
    ASSERT_EQ(levels->LevelType, row.goal);
    switch (row.goal) {
      case LevelType::CollectCoin:
        EXPECT_EQ(levels->CoinTarget(), row.target);
        break;
      case LevelType::DestoryCar:
        EXPECT_EQ(levels->DestoryCarTarget(), row.target);
        break;
      case LevelType::SurviveTime:
        // The survive target is a float, so the expected value is rounded to float in the same way
        // before the two are compared.
        EXPECT_FLOAT_EQ(levels->SurviveTarget(), float(row.target));
        break;
      // Speedup is the one remaining kind in the rows.
      default:
        EXPECT_EQ(levels->SpeedupTarget(), row.target);
    }
  }
}

// A pass normally adds one to both the level and the kind's count. With both at the 32-bit maximum
// that would wrap to a negative number, so each has to stay where it is.
TEST_F(LevelManagerTest, APassAtTheTopOfTheRangeKeepsTheLevelAndTheCount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  SkipTutorial();
  SaveLevel(kMax, LevelType::CollectCoin);
  SavePassCounts({kMax, 0, 0, 0, 0});
  Build();
  Run();
  // Passing directly avoids gathering the two billion coins this level asks for.
  levels->PassLevel();
  std::optional<LocalLevel> next = Saved<LocalLevel>(GameConst::FileName_LocalLevel);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->level, kMax);
  EXPECT_EQ(Saved<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm), Terms({kMax, 0, 0, 0, 0}));
}

// The first unit falls on the very first frame, so the remaining time reads 59 after one step.
// After 59 more seconds 60 units are in and 0 is left, which is not yet a pass; the next unit, one
// second later, is.
TEST_F(LevelManagerTest, ASurviveLevelCountsOneUnitPerSecondOfPlayFromTheFirstFrame) {
  SkipTutorial();
  SaveLevel(6, LevelType::SurviveTime);
  Build();
  Run();
  QuietRoad();
  EventRecorder passes{GameEventType::Level_Pass};
  EXPECT_FLOAT_EQ(levels->SurviveTime(), 60);
  engine::HeadlessPlatform::Step(1);
  EXPECT_FLOAT_EQ(levels->SurviveTime(), 59);
  StepSeconds(59);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 0);
  StepSeconds(3);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 1);
}

// Three units come from the first boost, and three more are needed for the six. If a new boost
// counted a unit as soon as it began, 2.4 seconds would add units at 0, 1 and 2 s and pass too
// early. Instead the open half second is waited out, so the last unit falls about 2.5 s into the
// second boost.
TEST_F(LevelManagerTest, SpeedupTimeGathersOnlyWhileTheCarIsSpedUpAndCarriesOver) {
  SkipTutorial();
  SaveLevel(6, LevelType::SpeedupTime);  // six seconds
  Build();
  Run();
  QuietRoad();
  EventRecorder passes{GameEventType::Level_Pass};
  auto* drive = car->GetComponent<CarBehavior>();
  drive->isSpeed = true;
  StepSeconds(2.5f);
  int counted = levels->SpeedupTime();
  EXPECT_EQ(counted, 3);  // at 0, 1 and 2 s
  drive->isSpeed = false;
  StepSeconds(10);
  EXPECT_EQ(levels->SpeedupTime(), counted);
  drive->isSpeed = true;
  StepSeconds(2.4f);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 0);
  StepSeconds(1);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 1);
}

// The window is fixed by its first unit and does not slide.
TEST_F(LevelManagerTest, ThreeDestructionsWithinTenSecondsOfTheFirstPassTheWindowedGoal) {
  SkipTutorial();
  SaveLevel(6, LevelType::DestoryCarTenMin);
  Build();
  Run();
  QuietRoad();
  EventRecorder passes{GameEventType::Level_Pass};
  Unit(LevelType::DestoryCarTenMin);
  StepSeconds(6);
  Unit(LevelType::DestoryCarTenMin);
  EXPECT_EQ(levels->DestoryTenmin(), 2);
  StepSeconds(4.2f);  // ten seconds after the first
  // The unit from second 6 is only 4.2 seconds old, yet it is dropped together with the first one.
  // A sliding window would still hold 1 here.
  EXPECT_EQ(levels->DestoryTenmin(), 0);
  Unit(LevelType::DestoryCarTenMin);  // opens a new window
  StepSeconds(9.5f);
  Unit(LevelType::DestoryCarTenMin);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 0);
  Unit(LevelType::DestoryCarTenMin);
  EXPECT_EQ(passes.Count(GameEventType::Level_Pass), 1);
}

// The next kind is first needed for level 6, so the pass of level 5 is the first to draw one from
// the bag.
TEST_F(LevelManagerTest, APassStopsPlayAndSavesTheNextLevelThePassCountsAndFromLevelFiveTheNextKind) {
  struct Row {
    int32_t level;
    bool drawsNext;
  };
  for (Row row : {Row{4, false}, Row{5, true}}) {
    SCOPED_TRACE(row.level);
    SkipTutorial();
    SaveLevel(row.level);
    // The coin count starts one below the level, as it does for a player who has passed every
    // level so far, and the pass raises it to the level.
    SavePassCounts({row.level - 1, 0, 0, 0, 0});
    Build();
    Run();
    SceneObject* enemy = SpawnEnemy(Vec3(2, 2, 0));
    levels->PassLevel();

    EXPECT_TRUE(enemyRefresh->openGobj.empty());
    // The enemy goes back to its pool for reuse instead of staying on the road.
    EXPECT_TRUE(InPool(enemy));
    EXPECT_FALSE(enemyRefresh->CortinueActived);
    EXPECT_FALSE(car->GetComponent<CarBehavior>()->moveCamera);
    EXPECT_EQ(Saved<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm), Terms({row.level, 0, 0, 0, 0}));
    std::optional<LocalLevel> next = Saved<LocalLevel>(GameConst::FileName_LocalLevel);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->level, row.level + 1);
    EXPECT_EQ(next->levelType, 0);
    std::optional<RandomLevel> bag = Saved<RandomLevel>(GameConst::FileName_RandomLevel);
    if (row.drawsNext) {
      EXPECT_GE(next->nextType, 1);
      EXPECT_LE(next->nextType, 5);
      // The drawn kind is saved in two places that must agree: as the next level's kind and as
      // used in the bag.
      EXPECT_EQ(*bag->Use, std::vector<LevelType>{LevelType(next->nextType)});
    } else {
      EXPECT_EQ(next->nextType, 0);
      EXPECT_TRUE(bag->Use->empty());
    }
    EXPECT_EQ(levels->Level, row.level) << "the level number changes at the next Initialize";
    engine::Engine::Instance().Shutdown();
  }
}

// Used kinds are left out of the draw until all five have come up. Nothing here forbids the sixth
// draw from repeating the fifth.
TEST_F(LevelManagerTest, TheBagGivesEveryKindOncePerBlockThenRefillsFromAll) {
  Build();
  // A set drops duplicates, so five entries after five draws mean that no kind came twice.
  std::set<LevelType> block;
  for (int i = 0; i < 5; ++i) block.insert(levels->RandomLevelType());
  EXPECT_EQ(block.size(), 5u);
  EXPECT_EQ(Saved<RandomLevel>(GameConst::FileName_RandomLevel)->Use->size(), 5u);
  LevelType first = levels->RandomLevelType();  // the bag is full: drawn from all, and Use restarts
  EXPECT_EQ(*Saved<RandomLevel>(GameConst::FileName_RandomLevel)->Use, std::vector<LevelType>{first});
}

TEST_F(LevelManagerTest, AMissingOrEmptyBagGivesCoins) {
  Build();
  // The deletion must follow Build, which would otherwise write the default bag again.
  LocalSave::DeleteFile(GameConst::FileName_RandomLevel);
  EXPECT_EQ(levels->RandomLevelType(), LevelType::CollectCoin);
  EXPECT_FALSE(Saved<RandomLevel>(GameConst::FileName_RandomLevel)) << "nothing is written";

  // Here the file and both lists exist but hold nothing, so the draw has no kind to choose from
  // and must fall back as well.
  RandomLevel empty;
  empty.Use = std::vector<LevelType>{};
  empty.All = std::vector<LevelType>{};
  LocalSave::Write(GameConst::FileName_RandomLevel, empty);
  EXPECT_EQ(levels->RandomLevelType(), LevelType::CollectCoin);
}

// The car's rams, through the physics step, on both destroy goals: every ram that leaves the car
// driving counts (a life lost, a shield used, the guns running); the ram that kills the car does not.
TEST_F(LevelManagerTest, EveryRamCountsForADestroyGoalButTheOneThatKillsTheCar) {
  struct Row {
    const char* ram;
    int lives;
    bool shield, guns;
    bool counts;
  };
  const Row rows[] = {
      {"costs one of two lives", 2, false, false, true}, {"costs one of three lives", 3, false, false, true},
      {"uses up the shield", 1, true, false, true},      {"while the guns run", 1, false, true, true},
      {"on the last life", 1, false, false, false},
  };
  // Whichever destroy goal is set, a ram must send exactly one unit. With no such level passed yet
  // either goal needs three, so a single ram never ends the level under test.
  for (LevelType goal : {LevelType::DestoryCar, LevelType::DestoryCarTenMin}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "goal " << int(goal) << ", a ram that " << row.ram);
      SkipTutorial();
      SaveLevel(7, goal);
      Build();
      Run();
      QuietRoad();
      EventRecorder units{GameEventType::Level_Params};  // after Run: the tracker takes the event for itself
      Send(GameEventType::Skill_LifeCount, {EventParam(int32_t(row.lives))});
      if (row.shield) Send(GameEventType::Game_GetShield);
      if (row.guns) Ability::AddAbility<CarWeapon>(car, 5);
      engine::HeadlessPlatform::Step(1);

      engine::Transform* at = car->transform();
      // The enemy stands half a unit ahead along the car's own up axis, its driving direction, so
      // the car runs into it without steering.
      SceneObject* enemy = SpawnEnemy(at->position() + at->up() * 0.5f);
      ASSERT_TRUE(StepUntil([&] { return InPool(enemy); }, 30)) << "the ram destroys the enemy";
      EXPECT_EQ(units.Count(GameEventType::Level_Params), row.counts ? 1 : 0);
      // A ram that kills the car also switches its object off, so the same flag tells both whether
      // the unit counts and whether the car is still there.
      EXPECT_EQ(car->activeSelf(), row.counts);
      engine::Engine::Instance().Shutdown();
    }
  }
}

}  // namespace
}  // namespace game::flow_test
