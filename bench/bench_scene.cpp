/*
 * Brings the game into a known state for a benchmark. Saves are written to a scratch folder and
 * the random generator is seeded before a scene is loaded, so the scene starts from both.
 * LoadGameSceneOnLevel and then StartRun give a level in play, while LaunchWithBot goes through
 * the boot scene with no saves at all.
 */
#include "bench/bench_scene.h"

#include <stdlib.h>

#include <cerrno>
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

// A folder of this process's own, so two benchmark runs at once keep out of each other's saves.
std::filesystem::path Folder() {
  // Made once, on first use. UnloadGameScene deletes the directory but the name stays, which is
  // why EmptyFolder creates it again.
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "siren-dash-bench.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// The temporary stream closes at the end of the statement, so the text is flushed before the next
// step runs.
void Write(const char* name, const std::string& text) { std::ofstream(Folder() / name) << text << '\n'; }

void EmptyFolder() {
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  engine::Application::SetPersistentDataPath(Folder().string());
  engine::Debug::SetStderrEnabled(false);
}

}  // namespace

void LoadGameSceneOnLevel(int level, unsigned seed, Goals goals) {
  EmptyFolder();
  if (goals == Goals::Endless) {
    // A survive goal passed a thousand times before asks for about three hours.
    Write("LocalLevel.json", "{\"level\":" + std::to_string(level) + ",\"levelType\":0,\"nextType\":2}");
    Write("LevelTerm.json",
          "[{\"LevelType\":1,\"LevelCount\":5},{\"LevelType\":2,\"LevelCount\":1000},{\"LevelType\":3,"
          "\"LevelCount\":0},{\"LevelType\":4,\"LevelCount\":0},{\"LevelType\":5,\"LevelCount\":0}]");
  } else {
    // Five coin levels, then each kind of the bag once: a coin goal comes next.
    Write("LocalLevel.json", "{\"level\":" + std::to_string(level) + ",\"levelType\":0,\"nextType\":1}");
    Write("LevelTerm.json",
          "[{\"LevelType\":1,\"LevelCount\":5},{\"LevelType\":2,\"LevelCount\":1},{\"LevelType\":3,"
          "\"LevelCount\":1},{\"LevelType\":4,\"LevelCount\":1},{\"LevelType\":5,\"LevelCount\":1}]");
  }
  Write("Lead.json", "{\"islead\":false}");
  engine::Random::InitState(seed);
  game::RegisterScenes();
  engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
  // One frame runs here, so StartRun acts on a scene that has already been stepped.
  engine::HeadlessPlatform::Step(1);
}

void LaunchWithBot(unsigned seed, uint32_t botSeed) {
  EmptyFolder();
  engine::Random::InitState(seed);
  game::RegisterScenes(true, botSeed);
  engine::Engine::Instance().LoadScene(game::kBootSceneIndex);
}

void StartRun() {
  // Needs the game scene loaded, since Instance() is used unchecked. The tap on the card comes one
  // frame after StartGame, not within the same frame.
  game::GameManager::Instance()->StartGame();
  engine::HeadlessPlatform::Step(1);
  game::GameManager::Instance()->UIMain_Click();
}

void UnloadGameScene() {
  // The engine shuts down first, so anything it may still write on the way out goes with the
  // folder.
  engine::Engine::Instance().Shutdown();
  std::filesystem::remove_all(Folder());
}

}  // namespace bench
