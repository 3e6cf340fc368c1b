#pragma once
// The headless game scene as a test fixture: the common headless set-up (a data folder of its own, a
// seeded random source), the real scene loaded by build index, and helpers to play it (start a run,
// steer, step, read files).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/core/base_event_msg.h"
#include "game/core/game_event_type.h"
#include "support/event_recorder.h"
#include "support/headless_test.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
class VirtualJoystick;
}  // namespace engine

namespace game {
class EnemyRefresh;
class PoolMgr;
class RefreshManager;
class GameManager;
class LevelManager;
class UIManager;
class CarBehavior;
class BotDriver;
}  // namespace game

namespace testing_support {

class GameSceneTest : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What a test adds to the game scene or watches in it: runs right after the game's own builder,
  // before anything in the scene wakes.
  using SceneTweak = std::function<void(engine::Scene&)>;

  // Loads the game scene and runs its first frame. Call after preparing files in dataDir.
  void LoadGameScene(uint64_t seed = 7, const SceneTweak& tweak = {});
  // Marks the tutorial as done, so the next run spawns at once.
  void SkipTutorial();
  // The first component of type T in the loaded scene, or nullptr.
  template <class T>
  static T* Find();
  // StartGame, then the tap on the level card.
  void StartRun();
  // A tap where the UI object NAME (a descendant of the UI root, first match) is on screen; false
  // when there is no such object.
  bool Tap(const std::string& name);
  // The same inside the panel PANEL, for names that several panels use ("CloseButton").
  bool Tap(const std::string& panel, const std::string& name);
  // The UI object NAME under the UI root (or under PANEL), or nullptr.
  engine::SceneObject* Widget(const std::string& name);
  engine::SceneObject* Widget(const std::string& panel, const std::string& name);
  // Records every event of TYPE sent from now on while the test runs.
  std::vector<game::BaseEventMsg>& Listen(game::GameEventType type);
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

  // The scene's parts, found when it is loaded.
  engine::Camera* camera = nullptr;
  game::PoolMgr* pools = nullptr;
  game::RefreshManager* refreshes = nullptr;
  game::EnemyRefresh* enemyRefresh = nullptr;
  game::LevelManager* levels = nullptr;

 private:
  game::BotDriver* bot_ = nullptr;
  bool tweaked_ = false;  // the last load registered a tweaked scene in place of the game's own
  std::vector<std::unique_ptr<EventRecorder>> recorders_;
};

template <class T>
T* GameSceneTest::Find() {
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  return scene ? scene->FindObjectOfType<T>() : nullptr;
}

}  // namespace testing_support
