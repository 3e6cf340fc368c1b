#pragma once
// The demo's test scenes: the real town and menu (a fresh data folder each test), and a bare
// "car lab" of flat ground with one player car whose run has already started.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "demo/demo_templates.h"
#include "demo/drive_scenes.h"
#include "demo/game_master_loop.h"
#include "demo/simple_car_controller.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_axes.h"
#include "engine/physics3d/rigidbody3d.h"
#include "engine/platform/headless_platform.h"

namespace demo_test {

using namespace engine;
using namespace demo;

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class DriveTest : public ::testing::Test {
 protected:
  static constexpr int kCarLabScene = 42;

  void SetUp() override {
    dataDir =
        std::filesystem::temp_directory_path() / ("siren-drive-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir.string());
    PlayerPrefs::Reload();
    Random::InitState(11);
    Input::ReleaseAllKeys();
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    Engine::Instance().Shutdown();
    Time::SetTimeScale(1);
    PlayerPrefs::Reload();
    Debug::SetStderrEnabled(true);
    std::filesystem::remove_all(dataDir);
  }

  void LoadTown() {
    RegisterDriveScenes();
    Engine::Instance().LoadScene(kTownSceneIndex);
    Step(1);
  }
  void LoadMenu() {
    RegisterDriveScenes();
    Engine::Instance().LoadScene(kMainMenuSceneIndex);
    Step(1);
  }
  // Flat ground, a started run and car 1 at the origin facing +z; `extra` adds to the scene.
  void LoadCarLab(std::function<void(Scene&)> extra = {}) {
    Engine::Instance().RegisterScene(kCarLabScene, "CarLab", [this, extra](Scene& s) {
      clock = s.CreateObject("clock")->AddComponent<StepCounter>();
      MakeBlock(s, "Ground", {0, -0.5f, 0}, {400, 1, 400}, Color::White());
      SceneObject* master = s.CreateObject("GameMasterLoop");
      master->tag = GameMasterLoop::kTag;
      labLoop = master->AddComponent<GameMasterLoop>();
      labLoop->gameStarted = true;
      labLoop->pauseMenu = s.CreateObject("PauseMenu");
      labLoop->pauseMenu->SetActive(false);
      labCar = MakePlayerCar(s, 1, {0, 0, 0}, 0)->GetComponent<SimpleCarController>();
      if (extra) extra(s);
    });
    Engine::Instance().LoadScene(kCarLabScene);
    Step(1);
  }

  void Step(int frames = 1) { HeadlessPlatform::Step(frames); }
  void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
  void RunFixedSteps(int n) {
    const int target = clock->steps + n;
    while (clock->steps < target) Step(1);
  }
  // Steps until `done` holds or `maxFrames` pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step(1);
    return done();
  }

  Scene& scene() { return *Engine::Instance().activeScene(); }
  GameMasterLoop* loop() { return scene().FindWithTag(GameMasterLoop::kTag)->GetComponent<GameMasterLoop>(); }
  SceneObject* player() { return scene().FindWithTag(GameMasterLoop::kPlayerTag); }

  std::filesystem::path dataDir;
  StepCounter* clock = nullptr;
  GameMasterLoop* labLoop = nullptr;
  SimpleCarController* labCar = nullptr;
};

}  // namespace demo_test
