// The sound manager: the run's music track, effects, volumes, pause and continue, and the police
// siren while enemies chase.
#include "game/flow/sound_manager.h"

#include <set>

#include "tests/game/flow/flow_fixture.h"

namespace game::flow_test {
namespace {

using SoundManagerTest = FlowTest;

// The level number is set directly, because PlayMusic looks at it on each call to choose between
// the fixed track and a draw.
TEST_F(SoundManagerTest, HelloTheFirstLevelPlaysTheFirstTrackLaterLevelsAnyOfTheFour) {
  Build();
  levels->Level = 1;
  for (int i = 0; i < 5; ++i) sound->PlayMusic();
  EXPECT_EQ(heard->played, std::vector<std::string>(5, "Sound/BG/1"));
  EXPECT_TRUE(sound->Music->loop);
  EXPECT_TRUE(sound->Music->isPlaying());

  heard->played.clear();
  levels->Level = 2;
  // With an even draw among four tracks, the chance that sixty plays miss one of them is about one
  // in eight million, so the test can ask for all four.
  for (int i = 0; i < 60; ++i) sound->PlayMusic();
  std::set<std::string> tracks(heard->played.begin(), heard->played.end());
  EXPECT_EQ(tracks, (std::set<std::string>{"Sound/BG/1", "Sound/BG/2", "Sound/BG/3", "Sound/BG/4"}));
}

// The range is 0 to 0.5: 0.6 comes down to 0.5, -1 comes up to 0, and 0.3 passes unchanged. The
// siren has no setter of its own here.
TEST_F(SoundManagerTest, VolumesAreClampedToHalfAndTheSirenFollowsTheSoundSetting) {
  struct Row {
    float asked;
    float set;
  };
  Build();
  for (Row row : {Row{1, 0.5f}, Row{0.6f, 0.5f}, Row{0.3f, 0.3f}, Row{0, 0}, Row{-1, 0}}) {
    SCOPED_TRACE(row.asked);
    sound->SetSoundLv(row.asked);
    sound->SetMusicLv(row.asked);
    EXPECT_FLOAT_EQ(sound->Sound->volume, row.set);
    EXPECT_FLOAT_EQ(sound->Music->volume, row.set);
    EXPECT_FLOAT_EQ(sound->Police->volume, row.set);
  }
}

TEST_F(SoundManagerTest, EffectsOverlapAndAMissingClipIsLookedUpAgainNextTime) {
  Build();
  sound->PlaySoundWithPath(SoundManager::kGet);
  sound->PlaySoundWithPath(SoundManager::kBoom);
  // Both effects are started as one-shots in the order of the calls, and neither replaces the
  // other.
  EXPECT_EQ(heard->oneShots,
            (std::vector<std::string>{std::string(SoundManager::kGet), std::string(SoundManager::kBoom)}));

  heard->oneShots.clear();
  sound->PlaySoundWithPath("Sound/Late");
  sound->PlaySoundWithPath("");
  EXPECT_TRUE(heard->oneShots.empty());
  // The clip is registered only after a failed play. A manager that remembered the failure would
  // stay silent on the next call.
  engine::Assets::Register("Sound/Late", std::make_unique<engine::AudioClip>());
  sound->PlaySoundWithPath("Sound/Late");
  EXPECT_EQ(heard->oneShots, std::vector<std::string>{"Sound/Late"});
}

TEST_F(SoundManagerTest, ContinueAfterAStopStartsTheTrackFromItsBeginning) {
  Build();
  sound->PlayMusic();
  StepSeconds(2);
  // The track must have moved on first, or a position of 0 after the continue would not tell a
  // restart from a resume.
  EXPECT_GT(sound->Music->playPosition(), 1.5f);
  sound->StopPlay();
  EXPECT_FALSE(sound->Music->isPlaying());
  sound->ContinuePlay();
  EXPECT_TRUE(sound->Music->isPlaying());
  EXPECT_FLOAT_EQ(sound->Music->playPosition(), 0);
  EXPECT_EQ(heard->played, (std::vector<std::string>{"Sound/BG/1", "Sound/BG/1"}));
}

TEST_F(SoundManagerTest, TheSirenSoundsWhileAnEnemyIsOutDuringPlayAndStopsWithTheRest) {
  SkipTutorial();
  Build();
  Run();
  QuietRoad();
  auto sirens = [this] { return std::count(heard->played.begin(), heard->played.end(), SoundManager::kPolice); };
  StepSeconds(6);
  EXPECT_EQ(sirens(), 0) << "no enemy out";

  SpawnEnemy(Vec3(3, 3, 0));
  StepSeconds(5);
  EXPECT_EQ(sirens(), 1);
  EXPECT_TRUE(sound->Police->isPlaying());

  // The end of the run has to silence a siren that is already sounding, not just hold back the
  // next one.
  Send(GameEventType::Game_GameOver, {EventParam(true)});
  EXPECT_FALSE(sound->Police->isPlaying());
  // A fresh enemy is put out after the end, so that the silence comes from play having stopped and
  // not from an empty road.
  SpawnEnemy(Vec3(3, 3, 0));
  StepSeconds(30);
  EXPECT_EQ(sirens(), 1) << "no siren once play has stopped";
}

}  // namespace
}  // namespace game::flow_test
