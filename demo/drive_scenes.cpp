/*
 * Builds the menu and town scenes in code and registers a builder for each under its scene index.
 * Each builder creates its objects, then wires them together through raw pointers and tags, so an
 * object must exist before a later step looks it up. Much of the town starts hidden:
 * GameMasterLoop shows the chosen car in its Start, the controls when play begins and the menu on
 * a pause or crash. WithSession wraps a builder to add the recorder and the bot after the scene is
 * complete.
 */
#include "demo/drive_scenes.h"

#include "demo/camera_follow_script.h"
#include "demo/control_button_script.h"
#include "demo/countdown_script.h"
#include "demo/demo_meshes.h"
#include "demo/demo_templates.h"
#include "demo/device_pause.h"
#include "demo/drive_bot.h"
#include "demo/drive_recorder.h"
#include "demo/game_master_loop.h"
#include "demo/main_menu_script.h"
#include "demo/simple_car_controller.h"
#include "demo/town_layout.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"

namespace demo {

using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr engine::Color kRoad{0.25f, 0.25f, 0.27f, 1};
constexpr engine::Color kWall{0.6f, 0.55f, 0.5f, 1};
constexpr engine::Color kCountdownText{1, 0.82f, 0.2f, 1};
// The dark panel under button captions and under labels that must read on sky and walls alike.
constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 0.78f};
namespace widgets = engine::widgets;
using widgets::kBottomLeft, widgets::kBottomRight, widgets::kCentre, widgets::kTop, widgets::kTopRight;

// The four colours repeat, so building 5 looks like building 1 and any index is valid.
engine::Color BuildingColor(size_t i) {
  constexpr engine::Color palette[] = {
      {0.75f, 0.7f, 0.6f, 1}, {0.6f, 0.65f, 0.72f, 1}, {0.8f, 0.6f, 0.5f, 1}, {0.55f, 0.6f, 0.5f, 1}};
  return palette[i % 4];
}

// The target may be null here: the town passes null because its car is only chosen later, in
// GameMasterLoop::Start.
SceneObject* MakeCamera(Scene& s, engine::Transform* target) {
  SceneObject* o = s.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition({0, 8, -20});
  auto* camera = o->AddComponent<engine::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 70;  // the portrait view needs it to see the kerbs
  camera->farClipPlane = 400;
  camera->backgroundColor = {0.55f, 0.75f, 0.95f};  // a clear sky
  auto* follow = o->AddComponent<CameraFollowScript>();
  follow->target = target;
  follow->includeRotationFollow = true;
  return o;
}

// An afternoon sun from behind the left shoulder of a car heading +z.
void MakeSun(Scene& s) {
  SceneObject* o = s.CreateObject("Sun");
  o->transform()->SetRotation(engine::Euler(50, 30, 0));
  o->AddComponent<engine::DirectionalLight>();
}

// The demo's widgets: dark panels with white labels on a canvas that keeps the whole portrait
// layout on any screen, scaled with it.
SceneObject* MakeCanvas(Scene& s) {
  SceneObject* canvas = widgets::ScreenCanvas(s, "Canvas");
  canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
  return canvas;
}

engine::Text* MakeLabel(Scene& s, SceneObject* parent, const char* name, const char* text, widgets::Place place,
                        int fontSize, engine::Color color = engine::Color::White(), bool panel = false) {
  SceneObject* o = widgets::Node(s, name, parent, place);
  // Added before the text, so drawn under it; a label is no button, presses pass through.
  if (panel) widgets::Picture(o, kPanelColor, {}, false);
  return widgets::Label(o, text, fontSize, color);
}

engine::Button* MakeButton(Scene& s, SceneObject* parent, const char* name, const char* caption,
                           widgets::Place place) {
  return widgets::MakeButton(s, name, parent, place, kPanelColor, caption);
}

// Adds the click handler to a button made by the overload above. The steering buttons use that
// overload directly and get a ControlButtonScript instead of a click handler.
template <class F>
engine::Button* MakeButton(Scene& s, SceneObject* parent, const char* name, const char* caption, widgets::Place place,
                           F onClick) {
  engine::Button* b = MakeButton(s, parent, name, caption, place);
  b->onClick.AddListener(onClick);
  return b;
}

// The menu drives a car in circles behind the buttons (the car's attract mode).
void BuildMainMenu(Scene& s) {
  // The block is 1 thick and centred at -0.5, which puts its top face at height 0, where the car
  // is placed.
  MakeBlock(s, "Ground", {0, -0.5f, 0}, {300, 1, 300}, kRoad);
  SceneObject* showCar = MakePlayerCar(s, 1, {0, 0, 0}, 0);
  // The tag keeps this car out of searches for the player's car. With justDemo set, the controller
  // drives without a GameMasterLoop and holds the steering to the left.
  showCar->tag = "Untagged";
  showCar->GetComponent<SimpleCarController>()->justDemo = true;
  MakeCamera(s, showCar->transform());
  MakeSun(s);

  SceneObject* canvas = MakeCanvas(s);
  MakeLabel(s, canvas, "Title", "Siren Dash Drive", {kTop, {0, -140}, {500, 100}}, 48, engine::Color::White(), true);
  // The click handlers below capture this raw pointer, so the menu object has to live as long as
  // the buttons.
  auto* menu = s.CreateObject("MainMenu")->AddComponent<MainMenuScript>();
  const Vec2 wide{320, 84};
  menu->playButton =
      MakeButton(s, canvas, "PlayButton", "Play", {kCentre, {0, -200}, wide}, [menu] { menu->playButtonPressed(); });
  menu->car1Button = MakeButton(s, canvas, "Car1Button", "Blue sedan", {kCentre, {0, -110}, wide},
                                [menu] { menu->car1ButtonPressed(); });
  menu->car2Button = MakeButton(s, canvas, "Car2Button", "Red pickup", {kCentre, {0, -210}, wide},
                                [menu] { menu->car2ButtonPressed(); });
  menu->mainMenuButton = MakeButton(s, canvas, "BackButton", "Back", {kCentre, {0, -310}, {220, 70}},
                                    [menu] { menu->backButtonPressed(); });
  // The choice buttons share the place of Play (Play sits at -200, Red pickup at -210), so the two
  // sets must not show together. They start hidden and MainMenuScript::ShowChoice swaps them.
  for (engine::Button* b : {menu->car1Button, menu->car2Button, menu->mainMenuButton})
    b->gameObject()->SetActive(false);
}

// Places everything solid in the town from the layout, then builds the mesh the police drive on.
void BuildTownGeometry(Scene& s, const TownLayout& town) {
  MakeBlock(s, "Ground", town.ground.center, town.ground.size, kRoad);
  s.CreateObject("Streets")->AddComponent<engine::MeshRenderer3D>()->mesh = &DemoMeshes::Get().streets;
  for (size_t i = 0; i < town.buildings.size(); ++i)
    MakeBlock(s, "Building", town.buildings[i].center, town.buildings[i].size, BuildingColor(i));
  for (const engine::NavBox& w : town.walls) MakeBlock(s, "Wall", w.center, w.size, kWall);
  for (const PlacedCar& c : town.parkedCars) MakeParkedCar(s, c);
  for (const PlacedCar& c : town.policeStarts) MakePoliceCar(s, c);
  engine::NavMeshSettings settings;
  settings.agentRadius = 1.5f;
  // The mesh is built from the layout's own ground and obstacles, not from the blocks created
  // above, so something added here as a block alone would not be avoided. A failed build is logged
  // and the town still loads.
  if (!s.GetSystem<engine::NavMesh>()->Build({town.ground}, town.Obstacles(), settings))
    engine::Debug::LogError("the police have no navigation mesh and will not move");
}

// Creates the clock, countdown, controls and pause menu and hands the loop the pointers it later
// shows and hides.
void BuildTownUi(Scene& s, GameMasterLoop* loop) {
  SceneObject* canvas = MakeCanvas(s);
  loop->guiTimeText =
      MakeLabel(s, canvas, "TimeText", "00:00:00", {kTop, {0, -60}, {260, 76}}, 44, engine::Color::White(), true);
  loop->guiTimeText->gameObject()->SetActive(false);
  // This needs the master object to carry its tag and its CountdownScript already; neither lookup
  // is checked for null, so BuildTown has to add them first.
  s.FindWithTag(GameMasterLoop::kTag)->GetComponent<CountdownScript>()->countDownText =
      MakeLabel(s, canvas, "CountdownText", "3", {kCentre, {0, 160}, {240, 200}}, 150, kCountdownText);
  loop->pauseButton =
      MakeButton(s, canvas, "PauseButton", "II", {kTopRight, {-60, -60}, {84, 84}}, [loop] { loop->pause(); });
  const Vec2 pedal{170, 150};
  loop->turnLeftButton = MakeButton(s, canvas, "TurnLeftButton", "<", {kBottomLeft, {105, 100}, pedal});
  loop->turnLeftButton->gameObject()->AddComponent<ControlButtonScript>(myAction::left);
  loop->turnRightButton = MakeButton(s, canvas, "TurnRightButton", ">", {kBottomRight, {-105, 100}, pedal});
  loop->turnRightButton->gameObject()->AddComponent<ControlButtonScript>(myAction::right);
  // These stay hidden through the countdown; GameMasterLoop::startGame shows them.
  for (engine::Button* b : {loop->pauseButton, loop->turnLeftButton, loop->turnRightButton})
    b->gameObject()->SetActive(false);
  // A veil over the town so the menu reads on any background; it also takes the presses that
  // would otherwise reach the town behind it.
  loop->pauseMenu = widgets::Fill(s, "PauseMenu", canvas);
  widgets::Picture(loop->pauseMenu, {0, 0, 0, 0.35f});
  const Vec2 wide{320, 84};
  // The loop keeps this button separately because the game-over menu hides it while the rest of
  // the menu stays up. Restart and Main menu need no pointer: they are children of the menu and
  // appear with it.
  loop->resumeButton = MakeButton(s, loop->pauseMenu, "ResumeButton", "Resume", {kCentre, {0, 110}, wide}, [loop] {
                         loop->resume();
                       })->gameObject();
  MakeButton(s, loop->pauseMenu, "RestartButton", "Restart", {kCentre, {0, 0}, wide}, [loop] { loop->restart(); });
  MakeButton(s, loop->pauseMenu, "MainMenuButton", "Main menu", {kCentre, {0, -110}, wide},
             [loop] { loop->mainMenu(); });
  loop->pauseMenu->SetActive(false);
}

// The master object comes first because the later steps fill in its loop and look it up by tag.
void BuildTown(Scene& s) {
  const TownLayout town = TownLayout::Make();
  SceneObject* master = s.CreateObject("GameMasterLoop");
  master->tag = GameMasterLoop::kTag;
  auto* loop = master->AddComponent<GameMasterLoop>();
  master->AddComponent<CountdownScript>();
  master->AddComponent<DevicePause>();
  BuildTownGeometry(s, town);
  const Vec3 at = town.playerStart.position;
  loop->car1 = MakePlayerCar(s, 1, at, town.playerStart.yaw);
  loop->car2 = MakePlayerCar(s, 2, at, town.playerStart.yaw);
  // Both cars stand on the same start position, so both are switched off here and
  // GameMasterLoop::Start activates just the chosen one.
  loop->car1->SetActive(false);
  loop->car2->SetActive(false);
  MakeCamera(s, nullptr);
  MakeSun(s);
  BuildTownUi(s, loop);
}

// The scene builder is a template argument, so one wrapper serves both scenes. A session with
// neither report nor bot gets the plain builder back.
template <void (*Build)(Scene&)>
engine::Engine::SceneBuilder WithSession(const DriveSession& session) {
  if (!session.report && !session.bot) return Build;
  // The session is captured by value because the builder outlives the reference passed in; the
  // report inside it is still only a borrowed pointer.
  return [session](Scene& s) {
    Build(s);
    // The menu scene has no object with this tag, so only the town gets a recorder. It goes on the
    // master object because it finds the GameMasterLoop with GetComponent.
    if (session.report)
      if (SceneObject* master = s.FindWithTag(GameMasterLoop::kTag))
        master->AddComponent<DriveRecorder>()->report = session.report;
    if (!session.bot) return;
    auto* bot = s.CreateObject("Bot")->AddComponent<DriveBot>();
    bot->verbose = session.verbose;
    bot->endSession = session.endSession;
  };
}

}  // namespace

// MainMenuScript::kGameScene and GameMasterLoop::kMainMenuScene repeat these indices as their own
// constants, so renumbering a scene means changing them too.
void RegisterDriveScenes(const DriveSession& session) {
  engine::Engine::Instance().RegisterScene(kMainMenuSceneIndex, "MainMenu", WithSession<BuildMainMenu>(session));
  engine::Engine::Instance().RegisterScene(kTownSceneIndex, "Town", WithSession<BuildTown>(session));
}

}  // namespace demo
