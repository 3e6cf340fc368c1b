// siren-dash: the top-down car-chase game.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/asset_loading.h"
#include "app/options.h"
#include "app/replay_session.h"
#if !defined(SIREN_WEB)
#include "app/verify_mode.h"
#endif
#if !defined(__EMSCRIPTEN__)
#include "app/window_launch.h"
#endif
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_seam.h"
#include "engine/platform/input_feeds.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/replay_backend.h"
#include "engine/core/screen.h"
#if defined(SIREN_WEB)
#include "app/web/page_hooks.h"
#include "engine/platform/web/web_platform.h"
#endif
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "game/bot/bot_driver.h"
#include "game/core/coin.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/progress_file.h"
#include "game/core/simulation_version.h"
#include "game/flow/daily_chase.h"
#include "game/flow/daily_day.h"
#include "game/flow/daily_session.h"
#include "game/scene/scenes.h"
#include "game/scene/services_setup.h"
#include "game/services/leaderboard_queue.h"
#include "game/scene/tuning.h"
#ifdef SIREN_COUNT_ALLOCS
#include "tools/alloc_counter/alloc_counter.h"
#endif

namespace {

// Taken before main runs, so the first-frame time counts the whole start-up.
const double kProcessStart = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();

#ifdef SIREN_WEB
// Preloaded into the page's file system with the assets; the Chinese and Japanese font is fetched
// only when those texts are shown.
const char* kWebFonts[] = {"/fonts/DejaVuSans.ttf"};
// The log stays in memory: the save folder is copied to IndexedDB after every save.
const char* const kWebLog = "/tmp/siren-dash.log";
#endif

// What a headless session leaves behind, in one line (on stderr when stdout carries the bot's line).
void PrintProgress(long frames, std::FILE* out) {
  auto level = game::LocalSave::Get<game::LocalLevel>(game::GameConst::FileName_LocalLevel);
  auto coins = game::LocalSave::Get<game::Coin>(game::GameConst::FileName_Coin);
  const char* where = game::LocalSave::AllLanded() ? "saved in" : "NOT all saved, see the log in";
  std::fprintf(out, "siren-dash: %ld frames; next level %d; %d coins (%s %s)\n", frames, level ? level->level : 1,
               coins ? coins->CoinCount : 0, where, engine::Application::persistentDataPath().c_str());
}

// scripts/crash-test: SIREN_CRASH_TEST_SAVE_STEP=N kills the game at step N of a save of two
// files at once (0 journal durable, 1 and 2 each file replaced, 3 journal gone).
void KillInsideTwoFileSavesWhenAsked() {
  const char* step = std::getenv("SIREN_CRASH_TEST_SAVE_STEP");
  if (!step || !*step) return;
  static int killAt = std::atoi(step);
  engine::FileStore::Instance().SetStepObserver([](int at) {
    if (at == killAt) std::raise(SIGKILL);
  });
}

#ifdef SIREN_COUNT_ALLOCS
[[maybe_unused]] unsigned long long Allocations() { return tools::AllocationCount(); }
#endif

// The window of this build: SDL on the desktop, the page's canvas in the browser; the headless
// WebAssembly build (under Node) has none. Nullptr once the reason is logged and printed.
// A REPLAY shown in the window opens it at the recorded size and plays the recorded frame times.
std::unique_ptr<engine::Platform> OpenWindow(const app::Options& options, const engine::TextureAtlas* atlas,
                                             const engine::Replay* replay) {
#if defined(SIREN_WEB)
  engine::WebPlatformConfig config;
  config.atlas = atlas;
  config.fonts.assign(std::begin(kWebFonts), std::end(kWebFonts));
  config.lazyFont = "/fonts/wqy-microhei.ttc";
  config.lazyFontUrl = "fonts/wqy-microhei.ttc";
  std::string error;
  auto window = engine::WebPlatform::Create(config, error);
  if (!window) std::fprintf(stderr, "siren-dash: %s\n", error.c_str());
  return window;
#elif !defined(__EMSCRIPTEN__)
  engine::SdlPlatformConfig config;
  config.atlas = atlas;
  config.fonts = app::DefaultFonts();
  config.stats = options.stats;
  config.screenshotFile = options.screenshot;  // F12 takes one at any time too
  config.processStart = kProcessStart;
  if (replay) {
    config.replayFrameTimes = &replay->tape.frameTimes;
    config.width = replay->screenWidth;
    config.height = replay->screenHeight;
  }
#ifdef SIREN_COUNT_ALLOCS
  config.allocations = Allocations;
#endif
  return app::OpenWindow("siren-dash", config);
#else
  std::fprintf(stderr, "siren-dash: this build has no window; run with --headless\n");
  return nullptr;
#endif
}

// --export-progress / --import-progress: the one job of this run. 0 when done, 1 when refused.
int CarryProgress(const app::Options& options) {
  std::string error;
  const bool exporting = !options.exportProgress.empty();
  const std::string& file = exporting ? options.exportProgress : options.importProgress;
  const bool done = exporting ? game::ProgressFile::ExportTo(file, error) : game::ProgressFile::ImportFrom(file, error);
  if (done) {
    engine::Debug::Log(std::string(exporting ? "progress exported to " : "progress imported from ") + file);
    std::printf("siren-dash: progress %s %s\n", exporting ? "exported to" : "imported from", file.c_str());
  } else {
    engine::Debug::LogWarning(error);  // stderr has it below, once
    std::fprintf(stderr, "siren-dash: %s; the saves are as they were\n", error.c_str());
  }
  engine::FileStore::Instance().Flush();
  engine::Debug::CloseLogFile();
  return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, "siren-dash", options, error)) {
    std::fprintf(stderr, "siren-dash: %s\n%s", error.c_str(), app::Usage("siren-dash").c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage("siren-dash").c_str());
    return 0;
  }
  if (options.verify) {
#if !defined(SIREN_WEB)
    return app::RunVerifyMode(options);
#else
    std::fprintf(stderr, "siren-dash: this build has no --verify\n");
    return 2;
#endif
  }
  engine::Debug::SetStderrLevel(options.verbose ? engine::LogLevel::Log : engine::LogLevel::Error);
  // What --replay plays, or what --record writes at exit. Held on the heap: the page's main loop
  // gives up main's stack, and the page hands the recording over while it plays.
  auto held = std::make_unique<engine::Replay>();
  engine::Replay& replay = *held;
  const bool replaying = !options.replay.empty();
  bool freshFolder = false;
  std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
  if (replaying) {
    if (!engine::ReadReplayFile(options.replay, game::kSimulationVersion, replay, error) ||
        !app::ChooseReplayFolder(options, dataDir, freshFolder, error)) {
      std::fprintf(stderr, "siren-dash: cannot replay: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(stderr, "siren-dash: replaying %s\n", app::DescribeReplay(replay).c_str());
    if (!app::RecordedByThisKindOfBuild(replay))
      std::fprintf(stderr,
                   "siren-dash: this replay was recorded by the %s build, whose sin, cos and atan2 round differently "
                   "now and then from this one's, so it may play differently here; replay it with the %s build for "
                   "the game as it was\n",
                   replay.webAssembly ? "browser" : "desktop", replay.webAssembly ? "browser (WebAssembly)" : "desktop");
    options.headless = !options.window;
    options.bot = replay.bot;
    options.hasSeed = true;
    options.seed = replay.seed;
    options.lang = replay.language;
  }
  std::optional<game::DailyDay> day;
  if (options.daily) {
    day = options.dailyDate.empty() ? game::DailyDay::Today() : game::DailyDay::Of(options.dailyDate);
    if (!day) {
      std::fprintf(stderr, "siren-dash: --daily takes a date as YYYY-MM-DD, not '%s'\n%s", options.dailyDate.c_str(),
                   app::Usage("siren-dash").c_str());
      return 2;
    }
  }
  engine::Application::SetPersistentDataPath(dataDir);
  if (!engine::FileStore::LockDataFolder(error)) {
    std::fprintf(stderr, "siren-dash: %s\n", error.c_str());
    return 3;
  }
  if (replaying && !app::PlantSaves(replay, dataDir, error)) {
    std::fprintf(stderr, "siren-dash: cannot replay: %s\n", error.c_str());
    return 1;
  }
#ifdef SIREN_WEB
  engine::Debug::OpenLogFile(kWebLog);
#else
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/siren-dash.log");
#endif
  game::LocalSave::Recover();  // what a crash interrupted is finished or undone before anything is read
  if (!options.exportProgress.empty() || !options.importProgress.empty()) return CarryProgress(options);
  if (day) {
    options.hasSeed = true;
    options.seed = day->seed;
  }
  KillInsideTwoFileSavesWhenAsked();
  // A new game every launch; the logged seed replays one.
  uint64_t seed = options.hasSeed ? options.seed : engine::Random::FreshSeed();
  engine::Random::InitState(seed);
  engine::Debug::Log("siren-dash: random seed " + std::to_string(seed) + " (replay it with --seed " +
                     std::to_string(seed) + ")");
  if (!options.lang.empty()) engine::Application::SetSystemLanguage(options.lang);
  std::unique_ptr<engine::TextureAtlas> atlas = app::LoadAssets(options.assets);
  // A replay plays offline; so does every game with no leaderboard set.
  const std::string leaderboard = replaying ? std::string() : game::LeaderboardUrl(options.leaderboard, dataDir);

  std::unique_ptr<engine::Platform> platform;
  if (replaying && options.headless) {
    engine::Screen::SetSize(replay.screenWidth, replay.screenHeight);
    platform = std::make_unique<engine::ReplayBackend>(replay.tape);
  } else if (options.headless) {
    platform = std::make_unique<engine::HeadlessBackend>();
  } else {
    if (atlas && !atlas->DecodeImage(error)) {
      engine::Debug::LogWarning(error + "; pictures are not drawn");
      atlas->rgba.clear();
    }
    auto window = OpenWindow(options, atlas.get(), replaying ? &replay : nullptr);
    if (!window) {
      engine::Debug::CloseLogFile();
      return 1;
    }
    platform = std::move(window);
  }
  if (replaying) engine::Screen::SetSafeInsets(replay.screenInsets);

  game::DailySession& daily = game::DailySession::Instance();
  daily.buildId = app::BuildId();
  daily.leaderboard = leaderboard;
  if (day) {
    // The attempt plays in a folder of its own; the career's stays held and untouched but for the
    // attempt kept at the end.
    if (!daily.Begin(*day, options.bot, game::DailySession::After::Quit, error)) {
      std::fprintf(stderr, "siren-dash: cannot start the daily chase: %s\n", error.c_str());
      engine::Debug::CloseLogFile();
      return 1;
    }
  } else {
    if (!options.record.empty()) {
      replay = app::BeginRecording(seed, options.bot, dataDir);
      engine::InputSeam::Record(&replay.tape);
    }
    if (replaying) engine::InputSeam::Play(&replay.tape, engine::LiveInputFeeds());
    game::RegisterScenes(options.bot, uint32_t(seed), replay.daily, leaderboard);
    engine::Engine::Instance().LoadScene(0);
  }
  const bool recording = !options.record.empty() || day;
#ifdef SIREN_WEB
  if (!options.record.empty() && !day) app::KeepRecordingForPage(std::move(held), dataDir);
#endif
  long frames = platform->Run(options.frames);
  engine::InputSeam::Stop();
  bool recordFailed = false;
  std::optional<game::QueuedRun> toSend;  // the finished attempt, for the leaderboard's queue
  // An attempt from the ranking that the window's closing cut short is kept as it stands.
  if (daily.started()) {
    const std::string kept = daily.Keep(error);
    if (kept.empty()) {
      std::fprintf(stderr, "siren-dash: the daily attempt's replay is lost: %s\n", error.c_str());
      recordFailed = true;
    }
    const game::DailyChase* attempt = game::DailyChase::Active();
    if (day && !kept.empty() && !leaderboard.empty() && attempt && attempt->over())
      toSend = game::QueuedRun{day->date, std::filesystem::path(kept).filename().string(), attempt->score().seconds,
                               attempt->score().coins};
  }
  if (!options.record.empty() && !engine::WriteReplayFile(options.record, day ? daily.replay() : replay, error)) {
    std::fprintf(stderr, "siren-dash: the recording is lost: %s\n", error.c_str());
    recordFailed = true;
  }
  bool shotFailed = !options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot.c_str());
  std::string botLine, sessionLine;
  if (game::BotDriver* bot = game::BotDriver::Active()) {
    // The saves as they stand on the disk once every queued write has landed.
    engine::FileStore::Instance().Flush();
    bot->stateHash().AddFolder(engine::Application::persistentDataPath());
    botLine = bot->ReportLine();
    if (game::DailyChase* attempt = game::DailyChase::Active())
      botLine.insert(botLine.rfind(",\"state_hash\""), "," + attempt->ScoreField());
  } else if (recording || replaying) {
    engine::FileStore::Instance().Flush();
    sessionLine = app::SessionLine(frames, engine::Application::persistentDataPath());
  }
  engine::Engine::Instance().Shutdown();
  if (options.headless || replaying) PrintProgress(frames, options.bot || !sessionLine.empty() ? stderr : stdout);
  if (options.bot) std::printf("%s\n", botLine.empty() ? "{}" : botLine.c_str());
  if (!sessionLine.empty()) std::printf("%s\n", sessionLine.c_str());
  platform.reset();
  if (toSend) {
    // Into the career's queue, where the game sends it from at its next start.
    engine::Application::SetPersistentDataPath(dataDir);
    game::LeaderboardQueue::Add(*toSend);
  }
  engine::Debug::CloseLogFile();
  daily.Leave();
  if (freshFolder) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return shotFailed || recordFailed ? 1 : 0;
}
