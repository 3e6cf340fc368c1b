#include "bench/bench_scene.h"

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_platform.h"
#include "game/flow/game_manager.h"
#include "game/scene/scenes.h"

namespace bench {
namespace {

std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "siren-dash-bench"; }

void Write(const char* name, const std::string& text) { std::ofstream(Folder() / name) << text << '\n'; }

}  // namespace

void LoadGameSceneOnLevel(int level, unsigned seed) {
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  engine::Application::SetPersistentDataPath(Folder().string());
  engine::Debug::SetStderrEnabled(false);
  // A survive goal passed a thousand times before asks for about three hours.
  Write("LocalLevel.json", "{\"level\":" + std::to_string(level) + ",\"levelType\":0,\"nextType\":2}");
  Write("LevelTerm.json",
        "[{\"LevelType\":1,\"LevelCount\":5},{\"LevelType\":2,\"LevelCount\":1000},{\"LevelType\":3,"
        "\"LevelCount\":0},{\"LevelType\":4,\"LevelCount\":0},{\"LevelType\":5,\"LevelCount\":0}]");
  Write("Lead.json", "{\"islead\":false}");
  engine::Random::InitState(seed);
  game::RegisterScenes();
  engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
  engine::HeadlessPlatform::Step(1);
}

void StartRun() {
  game::GameManager::Instance()->StartGame();
  engine::HeadlessPlatform::Step(1);
  game::GameManager::Instance()->UIMain_Click();
}

void UnloadGameScene() {
  engine::Engine::Instance().Shutdown();
  std::filesystem::remove_all(Folder());
}

}  // namespace bench
