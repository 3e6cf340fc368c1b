#include "demo/drive_scenes.h"

#include "demo/camera_follow_script.h"
#include "demo/control_button_script.h"
#include "demo/countdown_script.h"
#include "demo/demo_button.h"
#include "demo/demo_templates.h"
#include "demo/demo_ui.h"
#include "demo/drive_bot.h"
#include "demo/game_master_loop.h"
#include "demo/main_menu_script.h"
#include "demo/simple_car_controller.h"
#include "demo/town_layout.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace demo {

using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr engine::Color kRoad{0.25f, 0.25f, 0.27f, 1};
constexpr engine::Color kWall{0.6f, 0.55f, 0.5f, 1};

engine::Color BuildingColor(size_t i) {
  constexpr engine::Color palette[] = {
      {0.75f, 0.7f, 0.6f, 1}, {0.6f, 0.65f, 0.72f, 1}, {0.8f, 0.6f, 0.5f, 1}, {0.55f, 0.6f, 0.5f, 1}};
  return palette[i % 4];
}

SceneObject* MakeCamera(Scene& s, engine::Transform* target) {
  SceneObject* o = s.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition({0, 8, -20});
  o->AddComponent<engine::Camera>()->orthographic = false;
  auto* follow = o->AddComponent<CameraFollowScript>();
  follow->target = target;
  follow->includeRotationFollow = true;
  return o;
}

// The menu drives a car in circles behind the buttons (the car's attract mode).
void BuildMainMenu(Scene& s) {
  MakeBlock(s, "Ground", {0, -0.5f, 0}, {300, 1, 300}, kRoad);
  SceneObject* showCar = MakePlayerCar(s, 1, {0, 0, 0}, 0);
  showCar->tag = "Untagged";
  showCar->GetComponent<SimpleCarController>()->justDemo = true;
  MakeCamera(s, showCar->transform());

  SceneObject* canvas = s.CreateObject("Canvas");
  MakeLabel(s, canvas, "Title", "Siren Dash Drive", 48);
  auto* menu = s.CreateObject("MainMenu")->AddComponent<MainMenuScript>();
  menu->playButton = MakeButton(s, canvas, "PlayButton", "Play", [menu] { menu->playButtonPressed(); });
  menu->car1Button = MakeButton(s, canvas, "Car1Button", "Blue sedan", [menu] { menu->car1ButtonPressed(); });
  menu->car2Button = MakeButton(s, canvas, "Car2Button", "Red pickup", [menu] { menu->car2ButtonPressed(); });
  menu->mainMenuButton = MakeButton(s, canvas, "BackButton", "Back", [menu] { menu->backButtonPressed(); });
  for (DemoButton* b : {menu->car1Button, menu->car2Button, menu->mainMenuButton}) b->gameObject()->SetActive(false);
}

void BuildTownGeometry(Scene& s, const TownLayout& town) {
  MakeBlock(s, "Ground", town.ground.center, town.ground.size, kRoad);
  for (size_t i = 0; i < town.buildings.size(); ++i)
    MakeBlock(s, "Building", town.buildings[i].center, town.buildings[i].size, BuildingColor(i));
  for (const engine::NavBox& w : town.walls) MakeBlock(s, "Wall", w.center, w.size, kWall);
  for (const PlacedCar& c : town.parkedCars) MakeParkedCar(s, c);
  for (const PlacedCar& c : town.policeStarts) MakePoliceCar(s, c);
  engine::NavMeshSettings settings;
  settings.agentRadius = 1.5f;
  if (!s.GetSystem<engine::NavMesh>()->Build({town.ground}, town.Obstacles(), settings))
    engine::Debug::LogError("the police have no navigation mesh and will not move");
}

void BuildTownUi(Scene& s, GameMasterLoop* loop) {
  SceneObject* canvas = s.CreateObject("Canvas");
  loop->guiTimeText = MakeLabel(s, canvas, "TimeText", "00:00:00");
  loop->guiTimeText->gameObject()->SetActive(false);
  s.FindWithTag(GameMasterLoop::kTag)->GetComponent<CountdownScript>()->countDownText =
      MakeLabel(s, canvas, "CountdownText", "3", 96);
  loop->pauseButton = MakeButton(s, canvas, "PauseButton", "II", [loop] { loop->pause(); });
  loop->turnLeftButton = MakeButton(s, canvas, "TurnLeftButton", "<");
  loop->turnLeftButton->gameObject()->AddComponent<ControlButtonScript>(myAction::left);
  loop->turnRightButton = MakeButton(s, canvas, "TurnRightButton", ">");
  loop->turnRightButton->gameObject()->AddComponent<ControlButtonScript>(myAction::right);
  for (DemoButton* b : {loop->pauseButton, loop->turnLeftButton, loop->turnRightButton})
    b->gameObject()->SetActive(false);
  loop->pauseMenu = s.CreateObject("PauseMenu", canvas);
  loop->resumeButton =
      MakeButton(s, loop->pauseMenu, "ResumeButton", "Resume", [loop] { loop->resume(); })->gameObject();
  MakeButton(s, loop->pauseMenu, "RestartButton", "Restart", [loop] { loop->restart(); });
  MakeButton(s, loop->pauseMenu, "MainMenuButton", "Main menu", [loop] { loop->mainMenu(); });
  loop->pauseMenu->SetActive(false);
}

void BuildTown(Scene& s) {
  const TownLayout town = TownLayout::Make();
  SceneObject* master = s.CreateObject("GameMasterLoop");
  master->tag = GameMasterLoop::kTag;
  auto* loop = master->AddComponent<GameMasterLoop>();
  master->AddComponent<CountdownScript>();
  BuildTownGeometry(s, town);
  const Vec3 at = town.playerStart.position;
  loop->car1 = MakePlayerCar(s, 1, at, town.playerStart.yaw);
  loop->car2 = MakePlayerCar(s, 2, at, town.playerStart.yaw);
  loop->car1->SetActive(false);
  loop->car2->SetActive(false);
  MakeCamera(s, nullptr);
  BuildTownUi(s, loop);
}

template <void (*Build)(Scene&)>
engine::Engine::SceneBuilder WithBot(DriveReport* report, bool verbose) {
  if (!report) return Build;
  return [report, verbose](Scene& s) {
    Build(s);
    auto* bot = s.CreateObject("Bot")->AddComponent<DriveBot>();
    bot->report = report;
    bot->verbose = verbose;
  };
}

}  // namespace

void RegisterDriveScenes(DriveReport* botReport, bool verbose) {
  engine::Engine::Instance().RegisterScene(kMainMenuSceneIndex, "MainMenu", WithBot<BuildMainMenu>(botReport, verbose));
  engine::Engine::Instance().RegisterScene(kTownSceneIndex, "Town", WithBot<BuildTown>(botReport, verbose));
}

}  // namespace demo
