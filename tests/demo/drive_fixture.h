#pragma once
// The demo's test scenes: the real town and menu (a fresh data folder each test, a 540 × 960
// screen), and a bare "car lab" of flat ground with one player car whose run has already started.
// Widgets are pressed through the screen, where they are laid out, as the window's pointer does.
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
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input_axes.h"
#include "engine/physics3d/rigidbody3d.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_test.h"

namespace demo_test {

using namespace engine;
using namespace demo;

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class DriveTest : public testing_support::HeadlessTest {
 protected:
  static constexpr int kCarLabScene = 42;

  DriveTest() : HeadlessTest(11) {}

  void SetUp() override {
    HeadlessTest::SetUp();
    PlayerPrefs::Reload();
    Input::ReleaseAllKeys();
  }
  void TearDown() override {
    SendPointer(PointerPhase::Up, {0, 0});  // no finger stays down into the next test
    Engine::Instance().Shutdown();          // the scene saves its preferences first
    PlayerPrefs::Reload();
    HeadlessTest::TearDown();
  }

  // The bot's session when BOT: a report filled from the town, the driver in both scenes.
  static DriveSession Session(DriveReport* report, bool bot) {
    DriveSession session;
    session.report = report;
    session.bot = bot;
    return session;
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

  // The middle of a widget on the screen as it is laid out now.
  static Vec2 Centre(const SceneObject* widget) { return WidgetScreenRect(*widget, ScreenSize()).center(); }
  static Vec2 Centre(const Component* widget) { return Centre(widget->gameObject()); }
  // A pointer event reaches the scene as the window's do: in the input phase of the next frame.
  void Pointer(PointerPhase phase, Vec2 at) {
    Engine::Instance().onInput = [phase, at] { SendPointer(phase, at); };
    Step(1);
    Engine::Instance().onInput = nullptr;
  }
  void Press(const auto* widget) { Pointer(PointerPhase::Down, Centre(widget)); }
  void Release(const auto* widget) { Pointer(PointerPhase::Up, Centre(widget)); }
  void Tap(const auto* widget) {
    Press(widget);
    Release(widget);
  }

  Scene& scene() { return *Engine::Instance().activeScene(); }
  GameMasterLoop* loop() { return scene().FindWithTag(GameMasterLoop::kTag)->GetComponent<GameMasterLoop>(); }
  SceneObject* player() { return scene().FindWithTag(GameMasterLoop::kPlayerTag); }

  StepCounter* clock = nullptr;
  GameMasterLoop* labLoop = nullptr;
  SimpleCarController* labCar = nullptr;
};

}  // namespace demo_test
