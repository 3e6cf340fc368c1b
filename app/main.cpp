// siren-dash: the top-down car-chase game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_platform.h"
#include "game/core/coin.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/scene/scenes.h"

namespace {

// What a headless session leaves behind, in one line.
void PrintProgress(long frames) {
  auto level = game::LocalSave::Get<game::LocalLevel>(game::GameConst::FileName_LocalLevel);
  auto coins = game::LocalSave::Get<game::Coin>(game::GameConst::FileName_Coin);
  std::printf("siren-dash: %ld frames; next level %d; %d coins (saved in %s)\n", frames, level ? level->level : 1,
              coins ? coins->CoinCount : 0, engine::Application::persistentDataPath().c_str());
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
  if (!options.headless) {
    std::fprintf(stderr, "siren-dash: this build has no window yet; run with --headless\n");
    return 2;
  }
  if (!options.screenshot.empty())
    std::fprintf(stderr, "siren-dash: --screenshot: this build draws nothing yet, so no picture is written\n");
  engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultDataPath()
                                                                     : options.dataDir);
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/siren-dash.log");
  game::LocalSave::RemoveLeftovers();  // the halves of saves a crash interrupted
  if (options.hasSeed) engine::Random::InitState(options.seed);
  if (!options.lang.empty()) engine::Application::SetSystemLanguage(options.lang);

  game::RegisterScenes(options.bot);
  engine::Engine::Instance().LoadScene(0);
  long frames = engine::HeadlessPlatform::Run(options.frames);
  engine::Engine::Instance().Shutdown();
  PrintProgress(frames);
  engine::Debug::CloseLogFile();
  return 0;
}
