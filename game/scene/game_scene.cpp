/*
 * Assembles the scene that play runs in and joins its parts through their public fields.
 * BuildGameScene goes from the term table and the camera through pools, managers, spawners,
 * interface and services to the game controller, with a helper function for each piece that takes
 * several steps. The order counts: texts are looked up in the term table, and the controller
 * relies on the pools being there. The camera is shared, as both Helper and GameManager are given
 * it.
 */
#include "game/scene/game_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/i18n/language_selector.h"
#include "engine/i18n/localization.h"
#include "engine/input/virtual_joystick.h"
#include "engine/render/camera.h"
#include "engine/render/joystick_view.h"
#include "engine/render/screencolors_adjuster.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/platform_pause.h"
#include "game/flow/sound_manager.h"
#include "game/player/camera_control.h"
#include "game/scene/asset_folder.h"
#include "game/scene/play_reserve.h"
#include "game/scene/pool_list.h"
#include "game/scene/services_setup.h"
#include "game/ui/ui_manager.h"
#include "game/world/bg_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"
#include "game/world/obstacle_refresh.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

engine::Camera* MakeCamera(engine::Scene& scene) {
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->tag = std::string(GameConst::maincamera_Tag);
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // Half the visible height, so 6 world units show from top to bottom; the width follows the
  // screen's shape.
  camera->orthographicSize = 3;
  camera->backgroundColor = {0.35f, 0.38f, 0.36f};
  cam->AddComponent<CameraControl>();
  // A touch more colour and contrast than the plain art: the road reads darker, the cars livelier.
  auto* colours = cam->AddComponent<engine::ScreencolorsAdjuster>();
  colours->m_brightness = 1.02f;
  colours->m_saturation = 1.15f;
  colours->m_contrast = 1.08f;
  return camera;
}

SoundManager* MakeSound(engine::Scene& scene) {
  engine::SceneObject* sound = scene.CreateObject("SoundManager");
  auto* manager = sound->AddComponent<SoundManager>();
  // Each kind of sound has a source on a child of its own, so stopping or fading one leaves the
  // other two playing.
  manager->Music = scene.CreateObject("Music", sound)->AddComponent<engine::AudioSource>();
  manager->Sound = scene.CreateObject("Sound", sound)->AddComponent<engine::AudioSource>();
  manager->Police = scene.CreateObject("Police", sound)->AddComponent<engine::AudioSource>();
  return manager;
}

engine::VirtualJoystick* MakeJoystick(engine::Scene& scene) {
  engine::SceneObject* object = scene.CreateObject("Joystick");
  auto* stick = object->AddComponent<engine::VirtualJoystick>();
  auto* view = object->AddComponent<engine::JoystickView>();
  // Lower middle of the screen, where a thumb rests.
  stick->position = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f};
  // Position and radius are in pixels, worked out once from the screen size at build time. On a
  // 1080 × 1920 screen the stick rests at 540, 384 with a radius of 162.
  stick->radius = engine::Screen::width() * 0.15f;
  // It floats: hidden until the player touches the screen, then under the finger.
  stick->dynamic = true;
  stick->visible = false;
  view->baseSprite = engine::Assets::Load<engine::Sprite>("Sprite/UI/JoystickBase");
  view->knobSprite = engine::Assets::Load<engine::Sprite>("Sprite/UI/JoystickKnob");
  return stick;
}

void MakeSpawners(engine::Scene& scene) {
  engine::SceneObject* refresh = scene.CreateObject("RefreshManager");
  auto* manager = refresh->AddComponent<RefreshManager>();
  // A braced list is evaluated from left to right, so the children are created in the order
  // listed: enemies, coins, obstacles.
  manager->refreshes = {scene.CreateObject("EnemyRefresh", refresh)->AddComponent<EnemyRefresh>(),
                        scene.CreateObject("CoinRefresh", refresh)->AddComponent<CoinRefresh>(),
                        scene.CreateObject("ObstacleRefresh", refresh)->AddComponent<ObstacleRefresh>()};
}

// The term table, once: the panels and their templates look their texts up.
void LoadTerms() {
  // Terms outlive the scene, so building the scene again finds them loaded and does not read the
  // file a second time.
  if (engine::Localization::termCount() > 0) return;
  engine::Localization::LoadTerms(AssetFolder() + "/terms.csv");
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  // Has to run before the interface and the controller are made, as their texts come from this
  // table.
  LoadTerms();
  engine::Camera* camera = MakeCamera(scene);

  // The pools come first: the game controller fills them when it wakes.
  scene.CreateObject("PoolMgr")->AddComponent<PoolMgr>()->poolInfo = GamePoolList();
  scene.CreateObject("Helper")->AddComponent<Helper>()->mainCamera = camera;
  MakeSound(scene);
  scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  MakeSpawners(scene);
  scene.CreateObject("BGManager")->AddComponent<BGManager>();
  engine::SceneObject* ui = scene.CreateObject("UIManager");
  // The portrait reference resolution, expanded on other shapes: every panel keeps its room.
  ui->AddComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
  ui->AddComponent<UIManager>();
  MakeServices(scene);

  engine::SceneObject* controller = scene.CreateObject("GameManager");
  auto* game = controller->AddComponent<GameManager>();
  game->mainCamera = camera;
  game->Joystick = MakeJoystick(scene);
  // The selector sits on the controller's own object, so the two live and die together.
  game->SetLanguage = controller->AddComponent<engine::LanguageSelector>();
  game->TipLevel = 5;
  controller->AddComponent<PlatformPause>();
  scene.CreateObject("PlayReserve")->AddComponent<PlayReserve>();
}

}  // namespace game
