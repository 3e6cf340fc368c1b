// siren-dash-drive: the legacy 3D driving demo.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/window_launch.h"
#include "demo/drive_report.h"
#include "demo/drive_scenes.h"
#include "demo/player_pref_handler.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_platform.h"

namespace {

// Taken before main runs, so the first-frame time counts the whole start-up.
const double kProcessStart = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();

}  // namespace

// Runs one session from flags to report. Exit codes: 2 for a refused command line, 3 when the data
// folder cannot be locked, 1 when no window opens or the screenshot fails, else 0.
int main(int argc, char** argv) {
  const char* program = "siren-dash-drive";
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, program, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), app::Usage(program).c_str());
    return 2;
  }
  // ParseOptions accepts these three for either program, so they are turned down here. The test
  // comes before help, so --help with --daily still exits with 2.
  if (!options.record.empty() || !options.replay.empty() || options.daily) {
    std::fprintf(stderr, "%s: --record, --replay and --daily are the chase game's\n%s", program, app::Usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage(program).c_str());
    return 0;
  }
  engine::Debug::SetStderrLevel(options.verbose ? engine::LogLevel::Log : engine::LogLevel::Error);
  // Set before the log is opened, since the log's path is built from persistentDataPath.
  engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultDataPath()
                                                                     : options.dataDir);
  if (!engine::FileStore::LockDataFolder(error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 3;
  }
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/siren-dash-drive.log");
  if (options.hasSeed) engine::Random::InitState(options.seed);

  std::unique_ptr<engine::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<engine::HeadlessBackend>();
  } else {
    engine::SdlPlatformConfig config;
    config.title = "Siren Dash Drive";
    config.fonts = app::DefaultFonts();
    config.stats = options.stats;
    config.processStart = kProcessStart;
    auto window = app::OpenWindow(program, config);
    if (!window) {
      engine::Debug::CloseLogFile();
      return 1;
    }
    platform = std::move(window);
  }

  demo::DriveReport report;
  // The scenes get plain pointers to the platform and the report, so both have to outlive them:
  // the report is a local of main, and the platform is reset only after the engine's Shutdown.
  engine::Platform* running = platform.get();
  demo::RegisterDriveScenes(
      {.report = &report, .bot = options.bot, .verbose = options.verbose, .endSession = [running] { running->Quit(); }});
  engine::Engine::Instance().LoadScene(demo::kMainMenuSceneIndex);
  platform->Run(options.frames);
  // Taken while the platform still exists and before the engine shuts down. With no --screenshot
  // the left side is false, so nothing is saved and shotFailed stays false.
  const bool shotFailed = !options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot.c_str());
  engine::Engine::Instance().Shutdown();
  platform.reset();
  // A car of 0 means the run left that field unset; the stored selection fills it before the
  // report is printed.
  if (report.car == 0) report.car = demo::PlayerPrefHandler::getSelectedCar();
  // How the last run went, whoever drove it (a window check reads it after a person's run too).
  std::printf("%s\n", report.ToJson().c_str());
  engine::Debug::CloseLogFile();
  return shotFailed ? 1 : 0;
}
