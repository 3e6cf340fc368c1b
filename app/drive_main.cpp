// siren-dash-drive: the legacy 3D driving demo.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "demo/drive_report.h"
#include "demo/drive_scenes.h"
#include "demo/player_pref_handler.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_platform.h"

int main(int argc, char** argv) {
  const char* program = "siren-dash-drive";
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, program, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), app::Usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage(program).c_str());
    return 0;
  }
  if (!options.headless) {
    std::fprintf(stderr, "%s: this build has no window yet; run with --headless\n", program);
    return 2;
  }
  if (!options.screenshot.empty())
    std::fprintf(stderr, "%s: --screenshot needs the window; headless, no picture is written\n", program);
  engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultDataPath()
                                                                     : options.dataDir);
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/siren-dash-drive.log");
  if (options.hasSeed) engine::Random::InitState(options.seed);

  demo::DriveReport report;
  demo::RegisterDriveScenes(options.bot ? &report : nullptr, options.verbose);
  engine::Engine::Instance().LoadScene(demo::kMainMenuSceneIndex);
  engine::HeadlessPlatform::Run(options.frames);
  engine::Engine::Instance().Shutdown();
  if (report.car == 0) report.car = demo::PlayerPrefHandler::getSelectedCar();
  std::printf("%s\n", report.ToJson().c_str());
  engine::Debug::CloseLogFile();
  return 0;
}
