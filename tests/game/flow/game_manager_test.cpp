// The game controller: run lifecycle (start, play, pause, crash, revive, level pass) and the pickup
// and skill relay, on a small game scene with the real car, spawner, tracker and managers.
#include "game/flow/game_manager.h"

#include <functional>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>

#include "game/core/coin.h"
#include "game/core/expression.h"
#include "game/core/lead.h"
#include "game/player/car_health.h"
#include "game/player/car_weapon.h"
#include "game/player/shield_ability.h"
#include "game/player/speedup_ability.h"
#include "game/player/turn_invert_ability.h"
#include "game/world/back_ground.h"
#include "game/world/enemy_health.h"
#include "tests/game/flow/flow_fixture.h"

namespace game::flow_test {
namespace {

using GameManagerTest = FlowTest;

// First launch: no files at all.
TEST_F(GameManagerTest, HelloFirstLaunchSavesTheBalanceHidesTheCarAndMakesTheFirstRunTheTutorial) {
  // No save is written before this Build, so the balance, the face and the tutorial checked below
  // all come from what a launch does with an empty data folder.
  Build();
  ASSERT_TRUE(Saved<Coin>(GameConst::FileName_Coin));
  EXPECT_EQ(Saved<Coin>(GameConst::FileName_Coin)->CoinCount, 0);
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(ui->shownPanels(), (std::vector<std::string>{"UIMain", "UIStart"}));

  EXPECT_EQ(gm->GetExpression(), ResourceDir::Image_Expression_Exp0);
  // The face is read from the save on each call, so a file written after the launch already
  // changes the answer: no number saved gives Exp0, 3 gives Exp3.
  LocalSave::Write(GameConst::FileName_Expression, Expression{3});
  EXPECT_EQ(gm->GetExpression(), ResourceDir::Image_Expression_Exp3);

  gm->StartGame();
  EXPECT_TRUE(gm->islead);
  // The tutorial run starts at 8, one short of the 9 counted coins that arm the car, so its first
  // coin is enough to show the gun.
  EXPECT_EQ(gm->CurCoin, 8);
  // StartGame only readies the run and brings the car out; play itself waits for UIMain_Click.
  EXPECT_FALSE(gm->isStart);
  EXPECT_TRUE(car->activeSelf());
  // The save is already marked as done when the tutorial run starts, while gm->islead stays true
  // for that run. This is why the second StartGame gives a plain run with the coin count back at
  // 0.
  EXPECT_FALSE(Saved<Lead>(GameConst::FileName_Lead)->islead);

  gm->StartGame();
  EXPECT_FALSE(gm->islead);
  EXPECT_EQ(gm->CurCoin, 0);
  EXPECT_EQ(gm->GameCount, 2);
}

TEST_F(GameManagerTest, ReadsTheSavedBalanceOrWipesEverySaveWhenTheDevelopmentSwitchIsSet) {
  struct Row {
    bool deleteAll;
    int32_t balance;
  };
  for (Row row : {Row{false, 120}, Row{true, 0}}) {
    SCOPED_TRACE(row.deleteAll);
    LocalSave::Write(GameConst::FileName_Coin, Coin{120});
    // A second save besides the coins is needed to tell a wipe of everything from a balance merely
    // set to 0.
    LocalSave::Write(GameConst::FileName_Lead, Lead{.islead = false});
    // The switch goes in through Build's callback, because it has to be set before the launch
    // looks at the saves.
    Build([&](GameManager& g) { g.isDeleteAll = row.deleteAll; });
    EXPECT_EQ(gm->CoinCount(), row.balance);
    // After a wipe the coin file exists again with 0 in it, since the launch writes its balance
    // back; the Lead file stays gone.
    EXPECT_EQ(Saved<Coin>(GameConst::FileName_Coin)->CoinCount, row.balance);
    EXPECT_EQ(Saved<Lead>(GameConst::FileName_Lead).has_value(), !row.deleteAll);
    // Each row needs a fresh launch. The files outlive the engine, so the saves are written anew
    // at the top of the loop.
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(GameManagerTest, PicksTheSystemLanguageWhenTheGameHasItElseEnglish) {
  struct Row {
    const char* system;
    const char* chosen;
  };
  for (Row row : {Row{"English", "English"}, Row{"ChineseSimplified", "ChineseSimplified"}, Row{"Chinese", "Chinese"},
                  Row{"Japanese", "Japanese"}, Row{"French", "English"}}) {
    // The choice is made during the launch, so the system language has to be set before Build.
    engine::Application::SetSystemLanguage(row.system);
    Build();
    EXPECT_EQ(gm->SetLanguage->language(), row.chosen) << row.system;
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(GameManagerTest, PlayBeginsOnTheCardTapAndTheTutorialRunLeavesTheSpawnersToTheOverlay) {
  struct Row {
    bool tutorial;
    int overlays;
    bool spawning;
  };
  for (Row row : {Row{true, 1, false}, Row{false, 0, true}}) {
    SCOPED_TRACE(row.tutorial);
    // The tutorial row relies on there being no Lead save, so only the other row writes one.
    if (!row.tutorial) SkipTutorial();
    Build();
    gm->StartGame();
    EXPECT_FALSE(gm->CheckGameStart());
    // Even in a plain run the spawners stay off while the card is up; the tap on line with
    // UIMain_Click is what turns them on.
    EXPECT_FALSE(enemyRefresh->CortinueActived);
    gm->UIMain_Click();
    EXPECT_TRUE(gm->CheckGameStart());
    EXPECT_EQ(Shows("UILead"), row.overlays);
    EXPECT_EQ(enemyRefresh->CortinueActived, row.spawning);
    engine::Engine::Instance().Shutdown();
    // The run's own start leaves a Lead save behind, and that would decide the next row's kind of
    // run if it stayed.
    std::filesystem::remove(dataDir / "Lead.json");
  }
}

TEST_F(GameManagerTest, PauseShowsItsPanelAndFreezesGameTimeDelaysIncluded) {
  SkipTutorial();
  Build();
  Run();
  bool fired = false;
  gm->DelayHandle(0.5f, [&fired] { fired = true; });
  gm->Pause();
  EXPECT_EQ(Shows("UIPause"), 1);
  EXPECT_FALSE(gm->CheckGameStart());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Two seconds of frames are four times the delay, so a delay counted in real time would have
  // fired here.
  StepSeconds(2);
  EXPECT_FALSE(fired);
  gm->isPause = false;  // the pause panel's continue
  engine::Time::SetTimeScale(1);
  // Only unpaused time counts towards the 0.5 s: 0.45 s is still short of it, and 0.1 s more makes
  // 0.55 s.
  StepSeconds(0.45f);
  EXPECT_FALSE(fired);
  StepSeconds(0.1f);
  EXPECT_TRUE(fired);
}

TEST_F(GameManagerTest, AGameOverEmptiesTheRoadAndOnlyADeathVibratesReportsShakesAndOffersTheRevive) {
  struct Row {
    bool isdeath;
    int level;
    int banners;
  };
  // Death and level vary independently: the banner follows the level (none at 1, one at 10)
  // whether or not the car died, while the buzz, report, sound, shake and revive panel follow the
  // death.
  for (Row row : {Row{true, 1, 0}, Row{false, 1, 0}, Row{true, 10, 1}, Row{false, 10, 1}}) {
    SCOPED_TRACE(::testing::Message() << "death " << row.isdeath << " level " << row.level);
    SkipTutorial();
    SaveLevel(row.level, LevelType::SurviveTime);
    Build();
    Run();
    QuietRoad();
    SceneObject* enemy = SpawnEnemy(Vec3(2, 2, 0));
    // Counting starts right before the message, so the figure checked below belongs to this game
    // over alone.
    engine::Vibration::Reset();

    Send(GameEventType::Game_GameOver, {EventParam(row.isdeath)});
    EXPECT_FALSE(gm->isStart);
    // The enemy must go back to the pool as well as leave the spawner's list; a list that was
    // merely cleared would leave it standing on the road.
    EXPECT_TRUE(InPool(enemy));
    EXPECT_TRUE(enemyRefresh->openGobj.empty());
    EXPECT_FALSE(sound->Music->isPlaying());
    EXPECT_EQ(engine::Vibration::count(), row.isdeath ? 1 : 0);
    std::vector<std::string> reports;
    if (row.isdeath) reports.push_back("game_over_at_" + std::to_string(row.level));
    EXPECT_EQ(Reports(), reports);
    EXPECT_EQ(OneShots(SoundManager::kNoPassLevel), row.isdeath ? 1 : 0);
    EXPECT_EQ(adSdk.Count("create banner"), row.banners);

    engine::HeadlessPlatform::Step(5);
    Vec3 view = camera->transform()->position();
    EXPECT_EQ(view.x != 0 || view.y != 0, row.isdeath) << "the camera shakes at a death only";
    // At 60 frames a second the 5 frames above are about 0.08 s, so the panel is still absent
    // about 1.48 s after the crash and must be there by about 1.68 s.
    StepSeconds(1.4f);
    EXPECT_EQ(Shows("UIRevive"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Shows("UIRevive"), row.isdeath ? 1 : 0);
    engine::Engine::Instance().Shutdown();
  }
}

// Runs since launch: the 3rd, 6th, ... crash shows a loaded interstitial; a revived run is the same run.
TEST_F(GameManagerTest, AnInterstitialComesOnEveryThirdRunsCrashWhenOneIsLoaded) {
  SkipTutorial();
  SaveLevel(7, LevelType::SurviveTime);
  Build();
  const std::string& unit = ads->interstitialAdUnit;
  std::vector<int> shownOn;
  // Crashes once and notes the run if an interstitial was shown, judged by the SDK's call count
  // before and after.
  auto crash = [&](int run) {
    int before = adSdk.Count("show interstitial");
    Send(GameEventType::Game_GameOver, {EventParam(true)});
    if (adSdk.Count("show interstitial") == before) return;
    shownOn.push_back(run);
    // The order matters: the dismissal uses up the ad that was shown, and only then does a new
    // load make the next one available.
    ads->OnInterstitialDismissedEvent(unit);
    ads->OnInterstitialLoadedEvent(unit);
  };
  for (int run = 1; run <= 7; ++run) {
    if (run != 4) ads->OnInterstitialLoadedEvent(unit);
    Run();
    crash(run);
    if (run == 3) {
      // A revive does not raise GameCount, so the count is still 3 at the second crash and the ad
      // is due again. That gives the 3 its second place in the expected list.
      gm->Revive();
      crash(run);
    }
    if (run == 4) ads->OnInterstitialLoadedEvent(unit);  // not loaded at the 4th crash; no matter
  }
  EXPECT_EQ(shownOn, (std::vector<int>{3, 3, 6}));
  // Seven runs and one revive give 7, not 8.
  EXPECT_EQ(gm->GameCount, 7);

  // Not loaded on the 9th run: nothing shown, and the revive panel still comes.
  Run();
  // The count goes from 7 to 9 with these two runs, so the coming crash is one on which an ad is
  // due and only the missing load holds it back.
  Run();
  ads->OnInterstitialDismissedEvent(unit);  // the loaded one is used up elsewhere
  ASSERT_FALSE(ads->IsInterstitialADLoaded());
  StepSeconds(1.6f);  // the earlier crashes' revive panels
  int shows = adSdk.Count("show interstitial");
  // Taken once the earlier panels are out, so the one extra panel expected at the end can only be
  // the 9th run's.
  int revives = Shows("UIRevive");
  crash(9);
  EXPECT_EQ(adSdk.Count("show interstitial"), shows);
  StepSeconds(1.6f);
  EXPECT_EQ(Shows("UIRevive"), revives + 1);
}

TEST_F(GameManagerTest, AClickedInterstitialIsReportedWhenItCloses) {
  for (bool clicked : {false, true}) {
    SCOPED_TRACE(clicked);
    SkipTutorial();
    Build();
    const std::string& unit = ads->interstitialAdUnit;
    // Three runs are needed to reach a crash that shows an ad, and each of the three deaths also
    // leaves its own report.
    for (int run = 1; run <= 3; ++run) {
      Run();
      if (run == 3) ads->OnInterstitialLoadedEvent(unit);
      Send(GameEventType::Game_GameOver, {EventParam(true)});
    }
    ASSERT_EQ(adSdk.Count("show interstitial"), 1);
    if (clicked) ads->OnInterstitialClickedEvent(unit);
    ads->OnInterstitialDismissedEvent(unit);
    // With no level saved the runs are at level 1, hence three equal entries; the click adds a
    // fourth one, after them.
    std::vector<std::string> reports(3, "game_over_at_1");
    if (clicked) reports.push_back("show_interstitial_ad");
    EXPECT_EQ(Reports(), reports);
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(GameManagerTest, ARevivePutsTheCarBackAndKeepsTheGoalProgress) {
  SkipTutorial();
  SaveLevel(3);  // four coins
  Build();
  EventRecorder bus{GameEventType::Level_Pass};
  Run();
  // With the spawners quiet, the coins sent by hand are what moves the goal, and nothing hits the
  // car in the meantime.
  QuietRoad();
  Send(GameEventType::Game_GetCoin);
  Send(GameEventType::Game_GetCoin);
  // The car is moved off the origin first, or the position check after the revive would pass
  // without anything being reset.
  car->transform()->SetPosition(Vec3(1, 2, 0));
  Send(GameEventType::Game_GameOver, {EventParam(true)});
  car->SetActive(false);  // the crash switches the car off
  StepSeconds(1.6f);
  ASSERT_EQ(Shows("UIRevive"), 1);

  gm->Revive();
  EXPECT_TRUE(gm->CheckGameStart());
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(car->transform()->position(), Vec3(0));
  EXPECT_EQ(gm->GameCount, 1);
  EXPECT_EQ(levels->CoinCount(), 2);
  EXPECT_TRUE(enemyRefresh->CortinueActived);
  // The revive has just started the spawners again, so the road has to be quieted a second time.
  QuietRoad();
  // Two coins from before the crash and this one make three of four, so the level must not pass
  // yet; the next coin completes it. Had the revive cleared the progress, neither coin would pass
  // the level.
  Send(GameEventType::Game_GetCoin);
  EXPECT_EQ(bus.Count(GameEventType::Level_Pass), 0);
  Send(GameEventType::Game_GetCoin);
  EXPECT_EQ(bus.Count(GameEventType::Level_Pass), 1);
}

TEST_F(GameManagerTest, APassedLevelDrivesTheCarOffAtDoubleThrustThenShowsThePassOrTheSkinPanel) {
  struct Row {
    int32_t tipLevel;
    const char* panel;
    const char* other;
  };
  // The level passed is 1. With TipLevel at 1 the skin panel comes, with TipLevel at 0 the
  // ordinary pass panel, and never both.
  for (Row row : {Row{0, "UIPass", "UISkin"}, Row{1, "UISkin", "UIPass"}}) {
    SCOPED_TRACE(row.panel);
    SkipTutorial();
    SaveLevel(1);
    Build([&](GameManager& g) { g.TipLevel = row.tipLevel; });
    Run();
    QuietRoad();
    auto* drive = car->GetComponent<CarBehavior>();
    Send(GameEventType::Game_GetCoin);
    Send(GameEventType::Game_GetCoin);  // level 1 asks for two
    EXPECT_FLOAT_EQ(drive->MoveSpeed, 2 * drive->defaultSpeed);
    EXPECT_EQ(OneShots(SoundManager::kPassLevel), 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"pass_1"}));
    // The run still counts as started during the drive-off; isStart falls only when the car has
    // left the view and the panel comes.
    EXPECT_TRUE(gm->isStart);

    StepSeconds(0.2f);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(Shows(row.panel), 0);
    StepSeconds(3);
    EXPECT_FALSE(gm->isStart);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(Shows(row.panel), 1);
    EXPECT_EQ(Shows(row.other), 0);

    gm->StartGame();  // the next level: the car waits at rest at the origin for the card's tap
    // One frame of physics would carry the car away from the origin if any of the drive-off's
    // speed were left in its body.
    engine::HeadlessPlatform::Step(1);
    EXPECT_EQ(car->transform()->position(), Vec3(0));
    EXPECT_EQ(car->GetComponent<engine::Rigidbody2D>()->velocity(), engine::Vec2(0));
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(GameManagerTest, TheCarHasLeftTheViewAt3Point448UnitsFromTheCamera) {
  SkipTutorial();
  Build();
  Run();
  QuietRoad();
  // Passing the level directly starts the drive-off without having to meet a goal first.
  levels->PassLevel();
  auto* drive = car->GetComponent<CarBehavior>();
  // With no thrust the car stays where the test puts it, so the distance is set by the positions
  // below alone.
  drive->MoveSpeed = 0;
  // The offset (-1.7, 3) is sqrt(2.89 + 9) = 3.4482 long. Scaled by 0.999 it is 3.4447, just
  // inside the limit, so the two positions pin the limit to within 0.004 units.
  car->transform()->SetPosition(Vec3(-1.7f, 3, 0) * 0.999f);
  engine::HeadlessPlatform::Step(3);
  EXPECT_EQ(Shows("UIPass"), 0);
  car->transform()->SetPosition(Vec3(-1.7f, 3, 0));
  engine::HeadlessPlatform::Step(2);
  EXPECT_EQ(Shows("UIPass"), 1);
}

// Coins arm the car every largenCondition counted coins; coins taken while armed count for the
// balance and the goal, not for the next gun.
TEST_F(GameManagerTest, EveryNinthCountedCoinArmsTheCarAndCoinsWhileArmedAreNotCounted) {
  SkipTutorial();
  // A goal of surviving keeps the coins from passing the level halfway through the count.
  SaveLevel(7, LevelType::SurviveTime);
  Build();
  EventRecorder bus{GameEventType::UIMain_Coin, GameEventType::UIMain_CoinNum};
  Run();
  QuietRoad();
  for (int coin = 1; coin <= 12; ++coin) {
    Send(GameEventType::Game_GetCoin);
    EXPECT_EQ(Saved<Coin>(GameConst::FileName_Coin)->CoinCount, coin);
    // The gun must appear with the 9th coin and still be there for the 10th to 12th, which are
    // taken while armed.
    EXPECT_EQ(car->GetComponent<CarWeapon>() != nullptr, coin >= 9) << coin;
  }
  // The balance has reached 12, but the counter stopped at 9 when the car was armed.
  EXPECT_EQ(gm->CurCoin, 9);
  std::vector<BaseEventMsg> gauge = bus.Of(GameEventType::UIMain_Coin);
  // The gauge gets a message for each counted coin only, the last one carrying the count 9 and the
  // gun's 7 seconds, whereas UIMain_CoinNum goes out for all 12.
  ASSERT_EQ(gauge.size(), 9u);
  EXPECT_EQ(gauge.back().Params[0].Get<int32_t>(), 9);
  EXPECT_FLOAT_EQ(gauge.back().Params[1].Get<float>(), 7);
  EXPECT_EQ(bus.Count(GameEventType::UIMain_CoinNum), 12);
  EXPECT_EQ(OneShots(SoundManager::kGet), 12);

  StepSeconds(7.2f);
  ASSERT_EQ(car->GetComponent<CarWeapon>(), nullptr) << "the gun runs out after 7 s";
  // The counter runs on from 9 and is not reset by the gun, so nine more coins take it to 18. The
  // check comes before each coin is sent, which proves that the 17th had not armed the car.
  for (int coin = 10; coin <= 18; ++coin) {
    EXPECT_EQ(car->GetComponent<CarWeapon>(), nullptr) << coin;
    Send(GameEventType::Game_GetCoin);
  }
  EXPECT_NE(car->GetComponent<CarWeapon>(), nullptr) << "the 18th counted coin arms it again";
  // Twelve coins from the first loop and nine from the second make 21, armed or not.
  EXPECT_EQ(gm->CoinCount(), 21);
}

TEST_F(GameManagerTest, TheTutorialRunsFirstCoinArmsTheCar) {
  Build();
  Run();
  // This coin takes the tutorial's 8 to 9.
  Send(GameEventType::Game_GetCoin);
  EXPECT_NE(car->GetComponent<CarWeapon>(), nullptr);
}

TEST_F(GameManagerTest, ABalanceAtTheTopOfTheRangeStaysThere) {
  SkipTutorial();
  // One more coin on 2147483647 would overflow a signed 32-bit integer, so the addition has to
  // stop at the limit, both in memory and in the save.
  LocalSave::Write(GameConst::FileName_Coin, Coin{std::numeric_limits<int32_t>::max()});
  Build();
  Run();
  Send(GameEventType::Game_GetCoin);
  EXPECT_EQ(gm->CoinCount(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Saved<Coin>(GameConst::FileName_Coin)->CoinCount, std::numeric_limits<int32_t>::max());
}

TEST_F(GameManagerTest, PickupsGrantOrLengthenTheirAbilityAndPlayTheirSound) {
  struct Row {
    GameEventType pickup;
    int (*count)(SceneObject*);
    Ability* (*find)(SceneObject*);
    float secondsAfterTwo;  // < 0: no countdown
    std::string_view sound;
  };
  // Makes a counting and a finding function for one ability type. The argument is a null pointer
  // used for its type only and is never dereferenced; the inner lambdas capture nothing, so they
  // convert to the plain function pointers that Row holds.
  auto kinds = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return std::pair<int (*)(SceneObject*), Ability* (*)(SceneObject*)>{
        [](SceneObject* o) {
          std::vector<T*> all;
          o->GetComponents(all);
          return int(all.size());
        },
        [](SceneObject* o) -> Ability* { return o->GetComponent<T>(); }};
  };
  auto liquor = kinds(static_cast<TurnInvertAbility*>(nullptr));
  auto gasoline = kinds(static_cast<SpeedupAbility*>(nullptr));
  auto shield = kinds(static_cast<ShieldAbility*>(nullptr));
  for (Row row : {Row{GameEventType::Game_GetLiquor, liquor.first, liquor.second, 10, SoundManager::kGetLiquor},
                  Row{GameEventType::Game_GetGasoline, gasoline.first, gasoline.second, 10, SoundManager::kSpeed},
                  Row{GameEventType::Game_GetShield, shield.first, shield.second, -1, SoundManager::kGet}}) {
    SCOPED_TRACE(int(row.pickup));
    SkipTutorial();
    Build();
    Run();
    // The first message grants the ability and the second finds it already there: still one
    // component, with the time of both pickups on its countdown.
    Send(row.pickup);
    Send(row.pickup);
    EXPECT_EQ(row.count(car), 1);
    Ability* ability = row.find(car);
    ASSERT_NE(ability, nullptr);
    if (row.secondsAfterTwo < 0) {
      // A shield has no countdown to lengthen, so its timer must stay empty even after the second
      // pickup.
      EXPECT_FALSE(ability->timer);
    } else {
      ASSERT_TRUE(ability->timer);
      EXPECT_FLOAT_EQ(ability->timer.get()->targetTime, row.secondsAfterTwo);
    }
    EXPECT_EQ(OneShots(row.sound), 2);
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(GameManagerTest, ABombDestroysEveryEnemyOutAndEachCountsForTheGoal) {
  SkipTutorial();
  SaveLevel(7, LevelType::DestoryCar);  // three cars
  Build();
  Run();
  QuietRoad();
  EventRecorder bus{GameEventType::Level_Params,
                    GameEventType::Level_Pass};  // after Run: the tracker takes Level_Params for itself
  engine::Vibration::Reset();

  Send(GameEventType::Game_GetBoom);  // nothing out: sound and buzz only
  EXPECT_EQ(OneShots(SoundManager::kBoom), 1);
  EXPECT_EQ(engine::Vibration::count(), 1);
  EXPECT_EQ(bus.Count(GameEventType::Level_Params), 0);

  // These two have health and are destroyed in the ordinary way, so each returns to the pool and
  // sends its Level_Params.
  SceneObject* a = SpawnEnemy(Vec3(2, 2, 0));
  SceneObject* b = SpawnEnemy(Vec3(-2, 2, 0));
  // An entry without health could never leave the list by itself.
  SceneObject* bare = world_test::MakeEnemy(*car->scene(), EnemyType::NORMAL, false);
  // Put into the list by hand. The bomb must still end with an empty list, without waiting for
  // this entry to remove itself.
  enemyRefresh->openGobj.push_back(bare);
  Send(GameEventType::Game_GetBoom);
  EXPECT_TRUE(enemyRefresh->openGobj.empty());
  EXPECT_TRUE(InPool(a));
  EXPECT_TRUE(InPool(b));
  // Two messages for three entries: the one without health does not count. Two of the three cars
  // asked for also leave the level unpassed.
  EXPECT_EQ(bus.Count(GameEventType::Level_Params), 2);
  EXPECT_EQ(bus.Count(GameEventType::Level_Pass), 0);
  EXPECT_EQ(levels->DestoryCarCount(), 2);
  EXPECT_EQ(OneShots(SoundManager::kBoom), 2);
}

TEST_F(GameManagerTest, TheSkinsSkillsReachTheCarAsSpeedAndLife) {
  SkipTutorial();
  Build();
  EventRecorder bus{GameEventType::Skill_Speed, GameEventType::Skill_LifeCount};
  Run();  // the first car keeps the base speed: one Skill_Speed, from UIMain_Click
  ASSERT_EQ(bus.Count(GameEventType::Skill_Speed), 1);
  EXPECT_FLOAT_EQ(bus.Of(GameEventType::Skill_Speed)[0].Params[0].Get<float>(), 1);
  // Cleared so that the counts below start from 0, without the message sent at the run's start.
  bus.sent.clear();

  // The parameters are, in order, the gun's duration, the coins it takes, the speed in percent and
  // the life count. 105 is passed on as the rate 1.05.
  Send(GameEventType::Skill_All,
       {EventParam(7.5f), EventParam(int32_t(6)), EventParam(int32_t(105)), EventParam(int32_t(2))});
  EXPECT_FLOAT_EQ(gm->largenDuration, 7.5f);
  EXPECT_EQ(gm->largenCondition, 6);
  ASSERT_EQ(bus.Count(GameEventType::Skill_Speed), 1);
  EXPECT_FLOAT_EQ(bus.Of(GameEventType::Skill_Speed)[0].Params[0].Get<float>(), 1.05f);
  auto* drive = car->GetComponent<CarBehavior>();
  EXPECT_FLOAT_EQ(drive->MoveSpeed, drive->defaultSpeed * 1.05f);
  ASSERT_EQ(bus.Count(GameEventType::Skill_LifeCount), 1);
  EXPECT_EQ(bus.Of(GameEventType::Skill_LifeCount)[0].Params[0].Get<int32_t>(), 2);

  Send(GameEventType::Skill_All,
       {EventParam(7.5f), EventParam(int32_t(6)), EventParam(int32_t(105)), EventParam(int32_t(3))});
  EXPECT_EQ(bus.Count(GameEventType::Skill_Speed), 1) << "the rate did not change";
  // The value replaces the life count and is not added to it: 3 becomes 1, so the recorded lives
  // read 2, 3, 1.
  Send(GameEventType::Skill_LifeChange, {EventParam(int32_t(1))});
  std::vector<BaseEventMsg> lives = bus.Of(GameEventType::Skill_LifeCount);
  ASSERT_EQ(lives.size(), 3u);
  EXPECT_EQ(lives[1].Params[0].Get<int32_t>(), 3);
  EXPECT_EQ(lives[2].Params[0].Get<int32_t>(), 1);

  // Messages sent under another type are not these events.
  BaseEventMsg stray;
  stray.Params = {EventParam(int32_t(9))};
  // The message is sent on the Skill_LifeChange channel without its own type being filled in, so
  // its 9 must not replace the 1.
  EventManger::Instance().SendEvent(GameEventType::Skill_LifeChange, stray);
  EXPECT_EQ(gm->LifeCount(), 1);
}

// The pause panel's exit ends the run while the game is paused; the next run must play all the
// same: the car drives, the spawners place enemies, game time runs.
TEST_F(GameManagerTest, ARunStartedAfterLeavingAPausedRunPlays) {
  SkipTutorial();
  Build();
  Run();
  engine::HeadlessPlatform::Step(30);
  ASSERT_TRUE(Tap("PauseButton"));
  ASSERT_EQ(engine::Time::timeScale(), 0);
  ASSERT_TRUE(Tap("UIPause", "ExitButton"));
  // A frame is run while the exit takes effect, before its outcome is checked.
  engine::HeadlessPlatform::Step(1);
  ASSERT_FALSE(car->activeSelf());
  ASSERT_TRUE(Widget("UIStart")->activeInHierarchy()) << "the exit leads to the start screen";

  Run();
  EXPECT_TRUE(gm->CheckGameStart());
  EXPECT_FALSE(enemyRefresh->openGobj.empty()) << "the first enemy comes at the start of play";
  // Game time is measured as a difference because it has been running since the launch. A time
  // scale left at 0 by the pause would give 0 here instead of about 1.
  const float before = engine::Time::time();
  StepSeconds(1);
  EXPECT_NEAR(engine::Time::time() - before, 1, 0.02f);
  EXPECT_GT(car->transform()->position().y, 1) << "the car drives ahead";
}

// A passed level ends every power the car had: the car drives off plain, with no ability left.
TEST_F(GameManagerTest, APassedLevelEndsEveryPowerOfTheCar) {
  struct Row {
    const char* power;
    std::function<void(SceneObject*)> grant;
  };
  const Row rows[] = {
      {"gasoline", [](SceneObject*) { Send(GameEventType::Game_GetGasoline); }},
      {"liquor", [](SceneObject*) { Send(GameEventType::Game_GetLiquor); }},
      {"shield", [](SceneObject*) { Send(GameEventType::Game_GetShield); }},
      {"guns", [](SceneObject* c) { Ability::AddAbility<CarWeapon>(c, 5); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.power);
    SkipTutorial();
    Build();
    Run();
    QuietRoad();
    // The pickups go through their events; the guns are added directly, since collecting nine
    // coins would pass this level's coin goal first.
    row.grant(car);
    StepSeconds(0.5f);
    auto* drive = car->GetComponent<CarBehavior>();
    // Asking for the base class finds whichever of the abilities is on the car, so the same check
    // serves every row.
    ASSERT_NE(car->GetComponent<Ability>(), nullptr);
    // Each power shows in a different flag. At least one must be on here, or the checks after the
    // pass would hold without proving anything.
    ASSERT_TRUE(drive->isSpeed || drive->turnInvert || drive->invincible || drive->shiled->activeSelf());

    levels->PassLevel();
    engine::HeadlessPlatform::Step(1);
    EXPECT_EQ(car->GetComponent<Ability>(), nullptr);
    EXPECT_FALSE(drive->isSpeed);
    EXPECT_FALSE(drive->turnInvert);
    EXPECT_FALSE(drive->invincible);
    EXPECT_FALSE(drive->shiled->activeSelf());
    engine::Engine::Instance().Shutdown();
  }
}

// A revive goes on over the ground of the run it revives; only a new run draws a new one.
TEST_F(GameManagerTest, ARevivedRunKeepsItsGroundPicture) {
  SkipTutorial();
  SaveLevel(7, LevelType::SurviveTime);
  Build();
  BGManager* ground = BGManager::Instance();
  std::set<int> drawn;
  for (int run = 0; run < 4; ++run) {
    Run();
    // Remembered before the first crash, so every revive is compared with the run's own picture
    // and not with the previous revive's.
    const int picture = ground->CurrentIndex;
    drawn.insert(picture);
    // A wrongly redrawn picture could happen to be the same one, so several revives are tried in
    // each run.
    for (int revive = 0; revive < 3; ++revive) {
      SCOPED_TRACE(testing::Message() << "run " << run << ", revive " << revive);
      Send(GameEventType::Game_GameOver, {EventParam(true)});
      gm->Revive();
      EXPECT_EQ(ground->CurrentIndex, picture);
      ASSERT_EQ(ground->openBackGrounds.size(), 9u);
      // The index alone is not enough: all nine tiles must really show that picture.
      for (BackGround* tile : ground->openBackGrounds) EXPECT_EQ(tile->SR->sprite(), ground->BGSprite[size_t(picture)]);
      EXPECT_NE(ground->BGSprite[size_t(picture)], nullptr);
    }
  }
  // Two runs may draw the same picture, so only more than one among the four is asked for.
  EXPECT_GT(drawn.size(), 1u) << "new runs draw their ground anew";
}

}  // namespace
}  // namespace game::flow_test
