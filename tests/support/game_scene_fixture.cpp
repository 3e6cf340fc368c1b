/*
 * Plays the real game scene in a headless test. A test writes its save files first, then
 * LoadGameScene seeds the random source, builds the scene, caches pointers to its parts and runs
 * one frame; after that StartRun and the tap, steer and step helpers drive it. The accessors
 * dereference singletons without a check, so they need a loaded scene. Each load replaces the
 * cached pointers, while event recorders last until TearDown.
 */
#include "support/game_scene_fixture.h"

#include <fstream>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/virtual_joystick.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/vibration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/bot_driver.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/local_save.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/car_behavior.h"
#include "game/scene/game_scene.h"
#include "game/scene/scenes.h"
#include "game/ui/ui_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"

namespace testing_support {

void GameSceneTest::SetUp() {
  HeadlessTest::SetUp();
  game::RegisterScenes();
}

// The list lives in a recorder held by unique_ptr, so the reference stays valid as more recorders
// are added, until TearDown.
std::vector<game::BaseEventMsg>& GameSceneTest::Listen(game::GameEventType type) {
  recorders_.push_back(std::make_unique<EventRecorder>(std::initializer_list<game::GameEventType>{type}));
  return recorders_.back()->sent;
}

void GameSceneTest::TearDown() {
  // Recorders unregister from the event bus as they go, so drop them before the engine shuts down.
  recorders_.clear();
  HeadlessTest::TearDown();
  game::RegisterScenes();  // no test's additions outlive it
}

void GameSceneTest::LoadGameScene(uint64_t seed, const SceneTweak& tweak) {
  // The bot lived in the previous scene; forgetting it makes SteerLikeAPlayer build one in the new
  // scene.
  bot_ = nullptr;
  if (tweak) {
    // The tweak is captured by copy, since the registered builder outlives this call and its
    // argument.
    engine::Engine::Instance().RegisterScene(game::kGameSceneIndex, "Game", [tweak](engine::Scene& scene) {
      game::BuildCareerGameScene(scene);
      tweak(scene);
    });
    tweaked_ = true;
  } else if (tweaked_) {
    // Back to the game's own scene; a registration the test made itself (a daily one) stays.
    game::RegisterScenes();
    tweaked_ = false;
  }
  // Seeded right before the load, so draws made while building the scene follow from the seed too.
  engine::Random::InitState(seed);
  engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
  camera = gm().mainCamera;
  pools = game::PoolMgr::Instance();
  refreshes = game::RefreshManager::Instance();
  enemyRefresh = Find<game::EnemyRefresh>();
  levels = &level();
  Step();
}

void GameSceneTest::SkipTutorial() { WriteFile("Lead.json", "{\"islead\":false}\n"); }

void GameSceneTest::StartRun() {
  // As a player does: the start button while the start screen is up (its car flies off, then the
  // run is prepared), then the level card.
  engine::SceneObject* start = Widget("UIStart");
  if (start && start->activeInHierarchy()) {
    // A failed ASSERT only leaves StartRun; the calling test goes on unless it checks for a fatal
    // failure.
    ASSERT_TRUE(Tap("StartButton"));
    ASSERT_TRUE(StepUntil([&] { return !start->activeSelf(); }, 5 * 60));
  } else {
    gm().StartGame();
  }
  Step();
  ASSERT_TRUE(Tap("LevelButton"));
  ASSERT_TRUE(gm().isStart);
}

engine::SceneObject* GameSceneTest::Widget(const std::string& name) {
  engine::Transform* found = game::Helper::FindChild(ui().transform(), name);
  return found ? found->gameObject() : nullptr;
}

engine::SceneObject* GameSceneTest::Widget(const std::string& panel, const std::string& name) {
  engine::SceneObject* root = Widget(panel);
  engine::Transform* found = root ? game::Helper::FindChild(root->transform(), name) : nullptr;
  return found ? found->gameObject() : nullptr;
}

bool GameSceneTest::Tap(const std::string& name) { return Tap("", name); }

bool GameSceneTest::Tap(const std::string& panel, const std::string& name) {
  engine::SceneObject* widget = panel.empty() ? Widget(name) : Widget(panel, name);
  if (!widget) return false;
  // Taps the centre of the widget's rectangle on screen; the true below says that the widget
  // exists, not that it took the tap.
  engine::EventSystem::current()->Tap(engine::WidgetScreenRect(*widget, engine::ScreenSize()).center());
  return true;
}

void GameSceneTest::Step(int frames) { engine::HeadlessPlatform::Step(frames); }

void GameSceneTest::Steer(engine::Vec2 direction) { gm().Joystick->SetDirection(direction); }

void GameSceneTest::SteerLikeAPlayer() {
  if (!bot_) {
    engine::SceneObject* o = engine::Engine::Instance().activeScene()->CreateObject("TestBot");
    bot_ = o->AddComponent<game::BotDriver>();
    bot_->SetEnabled(false);  // the test presses the buttons; the bot only chooses directions
  }
  Steer(bot_->ChooseDirection());
}

game::GameManager& GameSceneTest::gm() { return *game::GameManager::Instance(); }
game::LevelManager& GameSceneTest::level() { return *game::LevelManager::Instance(); }
game::UIManager& GameSceneTest::ui() { return *game::UIManager::Instance(); }
engine::SceneObject* GameSceneTest::car() { return gm().player; }
game::CarBehavior& GameSceneTest::driving() { return *car()->GetComponent<game::CarBehavior>(); }

std::string GameSceneTest::ReadFile(const std::string& name) const {
  // Writes out the game's pending saves first; a file that does not exist reads as empty text.
  game::LocalSave::Flush();
  return ReadFileText(dataDir / name);
}

void GameSceneTest::WriteFile(const std::string& name, const std::string& text) const {
  // A file changed behind the game's back is seen by the next session, as after a restart.
  engine::FileStore::Instance().Forget();
  // The temporary stream closes at the end of the statement, so the text is written before the
  // caller goes on; old content is replaced.
  std::ofstream(dataDir / name, std::ios::binary) << text;
}

int GameSceneTest::TimesShown(const std::string& panel) {
  int n = 0;
  // The comparison adds 1 for each match, so a panel listed twice counts twice.
  for (const std::string& key : ui().shownPanels()) n += key == panel;
  return n;
}

}  // namespace testing_support
