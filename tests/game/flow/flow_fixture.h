#pragma once
// The game scene for the flow tests, as the game builds it, with two things swapped at the edges:
// the audio device hears what the game plays, and the ad SDK records what the loader asks of it.
// Every sound the game plays and the ground pictures are registered, so none is missing.
//
//   Build();                // the first frame has run
//   Run();                  // the start button, then a tap on the goal card: play runs
//   EventRecorder sends{GameEventType::Level_Pass};
//   Send(GameEventType::Game_GetCoin);
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/i18n/language_selector.h"
#include "engine/input/virtual_joystick.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/lead.h"
#include "game/core/level_term.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/pool_mgr.h"
#include "game/core/pool_object.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/camera_control.h"
#include "game/player/car_behavior.h"
#include "game/player/car_skill.h"
#include "game/scene/templates.h"
#include "game/services/analytics_mgr.h"
#include "game/services/mopub_loader.h"
#include "game/ui/ui_manager.h"
#include "game/world/bg_manager.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"
#include "support/event_recorder.h"
#include "support/game_scene_fixture.h"
#include "tests/game/services/recording_ad_sdk.h"
#include "tests/game/world/world_fixture.h"

namespace game::flow_test {

using engine::SceneObject;
using engine::Vec3;

using testing_support::EventRecorder;

// Sends TYPE the way the game's senders do.
inline void Send(GameEventType type, EventParams params = {}) {
  BaseEventMsg msg;
  msg.MsgType = type;
  msg.Params = params;
  EventManger::Instance().SendEvent(type, msg);
}

// Hears what the game plays: the paths of one-shots and of started clips, in order.
class HeardAudio : public engine::AudioBackend {
 public:
  Voice Play(const engine::AudioClip& clip, float, bool) override {
    played.push_back(clip.path);
    return ++voice_;
  }
  void Stop(Voice) override {}
  void Pause(Voice) override {}
  void Resume(Voice) override {}
  void SetVolume(Voice, float) override {}
  Voice PlayOneShot(const engine::AudioClip& clip, float) override {
    oneShots.push_back(clip.path);
    return ++voice_;
  }

  std::vector<std::string> played;
  std::vector<std::string> oneShots;

 private:
  Voice voice_ = 0;
};

inline constexpr std::string_view kSounds[] = {
    "Sound/BG/1",
    "Sound/BG/2",
    "Sound/BG/3",
    "Sound/BG/4",
    SoundManager::kGet,
    SoundManager::kGetLiquor,
    SoundManager::kSpeed,
    SoundManager::kBoom,
    SoundManager::kNoPassLevel,
    SoundManager::kPassLevel,
    SoundManager::kPolice,
    SoundManager::kClick,
    SoundManager::kBuy,
    SoundManager::kShoot,
    SoundManager::kCrash,
};

class FlowTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::Application::SetSystemLanguage("English");
    auto backend = std::make_unique<HeardAudio>();
    heard = backend.get();
    engine::AudioBackend::Set(std::move(backend));
    for (const char* ground : {"Sprite/BG/BG1", "Sprite/BG/BG2", "Sprite/BG/BG3"}) {
      auto sprite = std::make_unique<engine::Sprite>();
      sprite->file = ground;
      engine::Assets::Register(ground, std::move(sprite));
    }
    for (std::string_view path : kSounds) {
      auto clip = std::make_unique<engine::AudioClip>();
      clip->length = 30;
      engine::Assets::Register(std::string(path), std::move(clip));
    }
  }

  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Assets::Clear();
    engine::AudioBackend::Set(nullptr);
  }

  // Loads the game scene and runs its first frame, so that every Start has run. CONFIGURE sees the
  // game controller before it wakes.
  void Build(std::function<void(GameManager&)> configure = {}) {
    heard->played.clear();
    heard->oneShots.clear();
    adSdk = {};
    LoadGameScene(kDefaultSeed, [this, configure](engine::Scene& s) {
      s.FindObjectOfType<MopubLoader>()->sdk = &adSdk;
      if (configure) configure(*s.FindObjectOfType<GameManager>());
    });
    gm = &GameSceneTest::gm();
    joystick = gm->Joystick;
    sound = SoundManager::Instance();
    ui = &GameSceneTest::ui();
    ads = Find<MopubLoader>();
    analytics = Find<AnalyticsMgr>();
    car = gm->player;
  }

  // A run started and its play begun as a player does it: the start button (or, with the start
  // screen away, the call it makes), then a tap on the goal card.
  void Run() { StartRun(); }
  // No spawning: tests place the enemies themselves.
  void QuietRoad() {
    refreshes->StopCoroutineAll();
    refreshes->ReceiveAll();
  }
  // The tutorial is behind us: runs are normal.
  void SkipTutorial() { LocalSave::Write(GameConst::FileName_Lead, Lead{.islead = false}); }
  void SaveLevel(int level, LevelType next = LevelType::NULL_) {
    LocalSave::Write(GameConst::FileName_LocalLevel, LocalLevel{level, 0, int32_t(next)});
  }
  void SavePassCounts(std::vector<int> counts) {
    std::vector<LevelTerm> terms;
    for (size_t i = 0; i < counts.size(); ++i) terms.push_back({int32_t(i + 1), counts[i]});
    LocalSave::Write(GameConst::FileName_LevelTerm, terms);
  }

  static void StepSeconds(float seconds) { engine::HeadlessPlatform::Step(int(std::ceil(seconds * 60))); }

  // An enemy out on the road, listed by the enemy spawner.
  SceneObject* SpawnEnemy(Vec3 at) {
    enemyRefresh->RefreEnemy(GameConst::enemy_PoolName, at);
    return enemyRefresh->openGobj.back();
  }
  static bool InPool(const SceneObject* o) { return o->GetComponent<PoolObject>()->IsPooled && !o->activeSelf(); }
  int Shows(std::string_view panel) { return TimesShown(std::string(panel)); }
  std::vector<std::string> Reports() const {
    std::vector<std::string> names;
    for (const auto& r : analytics->reports())
      if (r.backend == AnalyticsMgr::Backend::Analytics) names.push_back(r.name);
    return names;
  }
  int OneShots(std::string_view path) const {
    return int(std::count(heard->oneShots.begin(), heard->oneShots.end(), path));
  }
  template <class T>
  static std::optional<T> Saved(std::string_view file) {
    return LocalSave::Get<T>(file);
  }

  HeardAudio* heard = nullptr;  // owned by the engine
  engine::VirtualJoystick* joystick = nullptr;
  SoundManager* sound = nullptr;
  UIManager* ui = nullptr;
  MopubLoader* ads = nullptr;
  RecordingAdSdk adSdk;
  AnalyticsMgr* analytics = nullptr;
  GameManager* gm = nullptr;
  SceneObject* car = nullptr;
};

}  // namespace game::flow_test
