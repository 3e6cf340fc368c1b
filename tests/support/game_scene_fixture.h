#pragma once
// The headless game scene as a test fixture: a fresh data folder, a seeded random source, the real
// scene loaded by build index, and helpers to play it (start a run, steer, step, read files).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
class VirtualJoystick;
}  // namespace engine

namespace game {
class GameManager;
class LevelManager;
class UIManager;
class CarBehavior;
class BotDriver;
}  // namespace game

namespace testing_support {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the game scene and runs its first frame. Call after preparing files in dataDir.
  void LoadGameScene(uint64_t seed = 7);
  // Marks the tutorial as done, so the next run spawns at once.
  void SkipTutorial();
  // StartGame, then the tap on the level card.
  void StartRun();
  void Step(int frames = 1);
  // Steps until `done` holds or `maxFrames` pass; returns whether it held.
  template <class F>
  bool StepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void Steer(engine::Vec2 direction);
  // Steers towards the nearest coin out, away from an enemy that gets close.
  void SteerLikeAPlayer();

  game::GameManager& gm();
  game::LevelManager& level();
  game::UIManager& ui();
  engine::SceneObject* car();
  game::CarBehavior& driving();
  std::string ReadFile(const std::string& name) const;
  void WriteFile(const std::string& name, const std::string& text) const;
  int TimesShown(const std::string& panel);

  std::filesystem::path dataDir;

 private:
  game::BotDriver* bot_ = nullptr;
};

}  // namespace testing_support
