// A bot session recorded at the input seam and played back from its tape, on the real game scene:
// the same saves to start from, the same seed, and the tape instead of the bot's own presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/input/input_seam.h"
#include "engine/input/screen_resize.h"
#include "engine/input/replay_file.h"
#include "engine/platform/input_feeds.h"
#include "engine/platform/replay_backend.h"
#include "game/bot/bot_driver.h"
#include "game/scene/scenes.h"
#include "support/game_scene_fixture.h"

namespace {

struct Session {
  const char* name;
  uint32_t seed;
  int minutes;
  int startCoins = 0;
  int startLevel = 0;
  int shopEvery = 5;
  long resizeAt = 0;  // the window is made 1200×900 (and given a notch) before this frame
};

class BotReplayTest : public testing_support::GameSceneTest {
 protected:
  void Begin(const Session& s) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::FileStore::Instance().Forget();
    if (s.startCoins) WriteFile("Coin.json", "{\"CoinCount\":" + std::to_string(s.startCoins) + "}\n");
    if (s.startLevel) {
      WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(s.startLevel) + ",\"levelType\":0,\"nextType\":1}\n");
      SkipTutorial();
    }
  }

  // Plays FRAMES from the saves in dataDir, recording onto RECORD or playing PLAY back; the bot's
  // line with the saves folded into its hash.
  std::string Run(const Session& s, long frames, engine::InputTape* record, const engine::InputTape* play) {
    // The screen the recording's header names; a replay starts from it.
    engine::Screen::SetSize(540, 960);
    engine::Screen::SetSafeInsets({});
    game::RegisterScenes(true, s.seed);
    engine::Random::InitState(s.seed);
    if (record) engine::InputSeam::Record(record);
    if (play) engine::InputSeam::Play(play, engine::LiveInputFeeds());
    engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
    game::BotDriver::Active()->shopEvery = s.shopEvery;
    if (play) {
      engine::ReplayBackend(*play).Run(frames);
    } else if (s.resizeAt > 0) {
      // Between frames, where a window's resize comes in.
      Step(int(s.resizeAt));
      engine::ResizeScreen(1200, 900, {0.f, 0.f, 60.f, 0.f});
      Step(int(frames - s.resizeAt));
    } else {
      Step(int(frames));
    }
    engine::InputSeam::Stop();
    engine::FileStore::Instance().Flush();
    game::BotDriver* bot = game::BotDriver::Active();
    bot->stateHash().AddFolder(dataDir);
    std::string line = bot->ReportLine();
    report = bot->report();
    engine::Engine::Instance().Shutdown();
    return line;
  }

  // Records S, then plays its tape back from the same saves; the recorded line, and the replay's in PLAYED.
  std::string RecordAndReplay(const Session& s, engine::InputTape& tape, std::string& played,
                              void (*change)(engine::InputTape&) = nullptr) {
    Begin(s);
    const std::vector<engine::SavedFile> saves = engine::SnapshotSaves(dataDir.string());
    const long frames = long(s.minutes) * 60 * 60;
    std::string recorded = Run(s, frames, &tape, nullptr);
    recordedReport = report;
    if (change) change(tape);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::FileStore::Instance().Forget();
    for (const engine::SavedFile& save : saves) WriteFile(save.name, save.bytes);
    played = Run(s, frames, nullptr, &tape);
    return recorded;
  }

  game::BotDriver::Report report, recordedReport;
};

TEST_F(BotReplayTest, ATapePlaysBackToTheSameLineAndHashThroughMenusPurchasesAndRevives) {
  const Session sessions[] = {
      {"one minute from a fresh folder", 3, 1},
      {"a shop visit with coins to spend", 1, 6, 1000, 10, 1},
      {"ten minutes at level 60: deaths, revives and restarts", 1, 10, 0, 60},
  };
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    engine::InputTape tape;
    std::string played;
    const std::string recorded = RecordAndReplay(s, tape, played);
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(tape.frameCount(), uint64_t(s.minutes) * 3600);
    EXPECT_GT(tape.inputs.size(), 10u);
    if (s.startCoins) {
      EXPECT_GE(recordedReport.purchases, 1) << "the session is meant to buy";
    }
    if (s.startLevel == 60) {
      EXPECT_GE(recordedReport.revives, 1) << "the session is meant to revive";
    }
  }
}

TEST_F(BotReplayTest, OneChangedInputPlaysADifferentGame) {
  engine::InputTape tape;
  std::string played;
  const std::string recorded = RecordAndReplay({"changed", 3, 1}, tape, played, [](engine::InputTape& t) {
    // A thumb held a little further left for one frame, halfway through a stretch of steering.
    size_t moves = 0;
    for (const engine::TapedInput& in : t.inputs) moves += in.kind == engine::InputKind::Pointer && in.code == 1;
    size_t seen = 0;
    for (engine::TapedInput& in : t.inputs)
      if (in.kind == engine::InputKind::Pointer && in.code == 1 && ++seen == moves / 2) in.value.x -= 25;
  });
  EXPECT_NE(played, recorded);
}

// A window resized (and given a notch) while it records: the change is on the tape at its frame and
// the replay makes it there too. Without it on the tape the replay is another game, so it matters.
TEST_F(BotReplayTest, AResizeWhileRecordingIsTapedAndReplayedAtItsFrame) {
  const Session resized{"resized", 3, 1, 0, 0, 5, 1500};
  engine::InputTape tape;
  std::string played;
  const std::string recorded = RecordAndReplay(resized, tape, played);
  EXPECT_EQ(played, recorded);
  std::vector<engine::TapedInput> changes;
  for (const engine::TapedInput& in : tape.inputs)
    if (in.kind == engine::InputKind::Screen) changes.push_back(in);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].frame, 1500u);
  EXPECT_EQ(changes[0].value, engine::Vec2(1200, 900));
  EXPECT_EQ(changes[0].insets.top, 60.f);
  EXPECT_EQ(engine::Screen::width(), 1200) << "the replay left the screen as the recording did";

  engine::InputTape again;
  std::string withoutTheChange;
  RecordAndReplay(resized, again, withoutTheChange, [](engine::InputTape& t) {
    std::erase_if(t.inputs, [](const engine::TapedInput& in) { return in.kind == engine::InputKind::Screen; });
  });
  EXPECT_NE(withoutTheChange, recorded);
  engine::Screen::SetSize(540, 960);
  engine::Screen::SetSafeInsets({});
}

}  // namespace
