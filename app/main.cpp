// siren-dash: the top-down car-chase game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_platform.h"
#include "game/bot/bot_driver.h"
#include "game/core/coin.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/scene/scenes.h"

namespace {

// What a headless session leaves behind, in one line (on stderr when stdout carries the bot's line).
void PrintProgress(long frames, std::FILE* out) {
  auto level = game::LocalSave::Get<game::LocalLevel>(game::GameConst::FileName_LocalLevel);
  auto coins = game::LocalSave::Get<game::Coin>(game::GameConst::FileName_Coin);
  std::fprintf(out, "siren-dash: %ld frames; next level %d; %d coins (saved in %s)\n", frames, level ? level->level : 1,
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
  // A new game every launch; the logged seed replays one.
  uint64_t seed = options.hasSeed ? options.seed : engine::Random::FreshSeed();
  engine::Random::InitState(seed);
  engine::Debug::Log("siren-dash: random seed " + std::to_string(seed) + " (replay it with --seed " +
                     std::to_string(seed) + ")");
  if (!options.lang.empty()) engine::Application::SetSystemLanguage(options.lang);

  game::RegisterScenes(options.bot, uint32_t(options.seed));
  engine::Engine::Instance().LoadScene(0);
  long frames = engine::HeadlessPlatform::Run(options.frames);
  std::string botLine;
  if (game::BotDriver* bot = game::BotDriver::Active()) botLine = bot->ReportLine();
  engine::Engine::Instance().Shutdown();
  PrintProgress(frames, options.bot ? stderr : stdout);
  if (options.bot) std::printf("%s\n", botLine.empty() ? "{}" : botLine.c_str());
  engine::Debug::CloseLogFile();
  return 0;
}
