#include "game/bot/bot_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/keyboard_stick.h"
#include "engine/input/virtual_joystick.h"
#include "engine/platform/platform_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/helper.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/services/ad_overlay.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"
#include "game/world/goods.h"
#include "game/world/obstacle_refresh.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

constexpr float kReviveAnswerSeconds = 3;  // a video that has not answered by then never will
constexpr float kStickReach = 0.9f;        // of the stick's radius

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Liquor mirrors the stick, which a simple driver handles badly; everything else is welcome.
bool Wanted(engine::SceneObject* o) {
  auto* goods = o->GetComponent<Goods>();
  return goods && goods->Type != GoodsType::LIQUOR;
}

bool Enabled(engine::SceneObject* o) {
  engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && b->IsInteractable();
}

engine::Rect RectOf(engine::SceneObject* o) { return engine::WidgetScreenRect(*o, engine::ScreenSize()); }

// What a player sees at a point of the screen: the front-most widget drawn there that takes
// presses (nullptr over open road).
engine::SceneObject* SeenAt(engine::Vec2 at) {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->Raycast(at) : nullptr;
}

bool IsWithin(engine::SceneObject* o, engine::SceneObject* widget) {
  for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
    if (o == widget) return true;
  return false;
}

struct Listener {
  GameEventType type;
  EventHandler (*bind)(BotDriver*);
};

}  // namespace

template <auto Method>
static EventHandler BindBot(BotDriver* self) {
  return EventHandler::Bind<Method>(self);
}

BotDriver::BotDriver() = default;

BotDriver::~BotDriver() {
  if (!listening_) return;
  EventManger& bus = EventManger::Instance();
  bus.UnRegisterEvent(GameEventType::Game_GameOver, BindBot<&BotDriver::OnGameOver>(this));
  bus.UnRegisterEvent(GameEventType::Level_Pass, BindBot<&BotDriver::OnLevelPass>(this));
  bus.UnRegisterEvent(GameEventType::UIMain_Level, BindBot<&BotDriver::OnRunStart>(this));
  bus.UnRegisterEvent(GameEventType::Game_GetCoin, BindBot<&BotDriver::OnCoin>(this));
}

void BotDriver::Awake() {
  rng_.seed(seed);
  survivals_.reserve(1024);  // an hour of play dies far fewer times
  // It listens as a player watches: the counts of its report, never a control.
  EventManger& bus = EventManger::Instance();
  bus.RegisterEvent(GameEventType::Game_GameOver, BindBot<&BotDriver::OnGameOver>(this));
  bus.RegisterEvent(GameEventType::Level_Pass, BindBot<&BotDriver::OnLevelPass>(this));
  bus.RegisterEvent(GameEventType::UIMain_Level, BindBot<&BotDriver::OnRunStart>(this));
  bus.RegisterEvent(GameEventType::Game_GetCoin, BindBot<&BotDriver::OnCoin>(this));
  listening_ = true;
}

void BotDriver::Start() {
  ad_ = scene()->FindObjectOfType<AdOverlay>();
  engine::PlatformEvents::AddListener(this, [this](engine::PlatformEvent event) {
    if (event == engine::PlatformEvent::FocusLost) away_ = true;
    if (event == engine::PlatformEvent::FocusGained) away_ = false;
  });
}

void BotDriver::OnDestroy() { engine::PlatformEvents::RemoveListener(this); }

BotDriver* BotDriver::Active() {
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  return scene ? scene->FindObjectOfType<BotDriver>() : nullptr;
}

// ---- Seeing and tapping -------------------------------------------------------------------

engine::SceneObject* BotDriver::Find(std::string_view panel, std::string_view name) const {
  UIManager* ui = UIManager::Instance();
  UIBase* shown = ui ? ui->Find(panel) : nullptr;
  if (!shown) return nullptr;
  if (name.empty()) return shown->gameObject();
  engine::Transform* found = Helper::FindChild(shown->transform(), name);
  return found ? found->gameObject() : nullptr;
}

bool BotDriver::Shown(std::string_view panel, std::string_view name) const {
  engine::SceneObject* o = Find(panel, name);
  return o && o->activeInHierarchy();
}

// A finger down and up on the middle of the widget's laid-out rectangle, through the door the
// window's mouse and touches use. Only what it can see: a widget drawn under another (a panel
// sliding in) is not tapped, for the tap would land on the one in front.
bool BotDriver::Tap(engine::SceneObject* widget) {
  wait_ = thinkAfter;
  engine::Vec2 at = RectOf(widget).center();
  if (!IsWithin(SeenAt(at), widget)) return false;
  engine::SendPointer(engine::PointerPhase::Down, at);
  engine::SendPointer(engine::PointerPhase::Up, at);
  return true;
}

bool BotDriver::TapNamed(std::string_view panel, std::string_view name) {
  engine::SceneObject* o = Find(panel, name);
  return o && o->activeInHierarchy() && Tap(o);
}

void BotDriver::LiftFinger() {
  ReleaseKeys();
  if (!fingerDown_) return;
  fingerDown_ = false;
  engine::SendPointer(engine::PointerPhase::Up, finger_);
}

void BotDriver::ReleaseKeys() {
  if (!keysDown_) return;
  GameManager* gm = GameManager::Instance();
  engine::SteerWithKeys(gm ? gm->Joystick : nullptr, engine::Vec2(0), keysDown_);
  keysDown_ = false;
}

// ---- Frame ------------------------------------------------------------------------------

void BotDriver::Update() {
  if (engine::Time::frameCount() % kHashEvery == 0) stateHash_.AddWorld(*gameObject()->scene());
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->player) return;
  wait_ -= engine::Time::unscaledDeltaTime();
  report_.game_seconds = engine::Time::timeAsDouble();
  if (away_) return LiftFinger();
  if (WatchAd()) return;
  bool playing = gm->player->activeSelf();
  if (playing != wasPlaying_) wait_ = thinkAfter;  // a person looks before tapping what just appeared
  wasPlaying_ = playing;
  if (playing) {
    if (revivePending_) {
      ++report_.revives;
      revivePending_ = false;
    }
    Play();
  } else {
    LiftFinger();
    playStart_ = -1;
    UseMenus();
  }
}

// An ad covers everything: a person watches a video to the end for its reward and closes an
// interstitial after a look.
bool BotDriver::WatchAd() {
  if (!ad_ || !ad_->isOpen()) {
    adSeen_ = false;
    return false;
  }
  if (!adSeen_) ++report_.ads;
  adSeen_ = true;
  LiftFinger();
  if (wait_ <= 0 && ad_->remaining() <= 0 && ad_->closeButton) Tap(ad_->closeButton->gameObject());
  return true;
}

void BotDriver::Play() {
  if (Shown("UIPause")) {
    LiftFinger();
    if (wait_ <= 0) TapNamed("UIPause", "ContinueButton");
    return;
  }
  if (Shown("UIMain", "LevelButton")) {
    LiftFinger();
    if (wait_ <= 0) TapNamed("UIMain", "LevelButton");
    return;
  }
  if (playStart_ < 0) playStart_ = engine::Time::time();
  if (pauseAt_ >= 0 && engine::Time::time() >= pauseAt_ && wait_ <= 0) {
    pauseAt_ = -1;
    LiftFinger();
    if (TapNamed("UIMain", "PauseButton")) ++report_.pauses;
    return;
  }
  engine::VirtualJoystick* stick = GameManager::Instance()->Joystick;
  if (!stick) return;
  if (!fingerDown_ && wait_ <= 0) {
    // Low in the middle, where a thumb rests, on open road: pressed on a widget it would be a tap.
    press_ = {engine::ScreenSize().x * 0.5f, engine::ScreenSize().y * 0.12f};
    if (!SeenAt(press_)) {
      finger_ = press_;
      engine::SendPointer(engine::PointerPhase::Down, press_);
      // The ring shows up under the thumb while the stick is held.
      fingerDown_ = stick->pointerHeld();
      if (!fingerDown_) engine::SendPointer(engine::PointerPhase::Up, press_);
    }
    if (!fingerDown_) wait_ = thinkAfter;  // a person tries again in a moment
  }
  if (fingerDown_) {
    ReleaseKeys();
    finger_ = press_ + ChooseDirection() * stick->radius * kStickReach;
    engine::SendPointer(engine::PointerPhase::Move, finger_);
  } else {
    // The thumb is off the screen (it looks, or something covers its place): the gamepad's stick
    // steers, through the path the window gives it and the keys.
    engine::SteerWithKeys(stick, ChooseDirection(), keysDown_);
  }
}

void BotDriver::UseMenus() {
  if (wait_ > 0) return;
  if (Shown("UIRevive")) {
    if (revivePending_) {
      reviveWaited_ += thinkAfter;
      if (reviveWaited_ < kReviveAnswerSeconds) {
        wait_ = thinkAfter;
        return;
      }
      revivePending_ = false;
    }
    // A player set on shopping gives the run up even when a video would revive it.
    if (!wantShop_ && Enabled(Find("UIRevive", "ReviveButton")) && reviveWaited_ == 0) {
      revivePending_ = true;
      TapNamed("UIRevive", "ReviveButton");
      return;
    }
    reviveWaited_ = 0;
    if (wantShop_) {
      TapNamed("UIRevive", "NoRevive");
    } else {
      ++report_.restarts;
      TapNamed("UIRevive", "Restart");
    }
    return;
  }
  if (Shown("UIPass")) {
    if (engine::SceneObject* reward = Find("UIPass", "RewardNum")) {
      const std::string& text = reward->GetComponent<engine::Text>()->text;  // "X 30"
      int coins = 0;
      if (text.size() > 2) std::from_chars(text.data() + 2, text.data() + text.size(), coins);
      report_.coins_rewarded += coins;
    }
    TapNamed("UIPass", "BackButton");
    return;
  }
  if (Shown("UISkin")) {
    TapNamed("UISkin", "CloseButton");
    return;
  }
  if (Shown("UISpeed")) {
    TapNamed("UISpeed", "CloseButton");
    return;
  }
  if (Shown("UIShop")) {
    Shop();
    return;
  }
  if (Shown("UIStart")) {
    if (!Enabled(Find("UIStart", "StartButton"))) return;  // the car is flying off
    if (Shown("UIStart", "figure") || wantShop_) {
      wantShop_ = false;
      shopStep_ = 0;
      if (TapNamed("UIStart", "ShopButton")) ++report_.shop_visits;
    } else {
      TapNamed("UIStart", "StartButton");
    }
  }
}

// One step of a shop visit: the guided steps when the figures point, else each locked item in
// turn, page by page: tap it, and buy it when the unlock button lights up.
bool BotDriver::Shop() {
  if (Shown("UIShop", "close_figure")) return TapNamed("UIShop", "CloseButton");
  if (Shown("UIShop", "unlock_figure")) {
    bool buys = Enabled(Find("UIShop", "UnLockButton"));
    if (!TapNamed("UIShop", "UnLockButton")) return false;
    if (buys) report_.coins_spent += EntryOf(SkinID::Car1)->price;
    return true;
  }
  if (Shown("UIShop", "skin_figure")) return TapNamed("UIShop", "Skin (1)");
  // shopStep_: item 2k is "tap item k", 2k + 1 is "buy item k".
  int k = shopStep_ / 2;
  if (k >= kSkinCount) {
    shopStep_ = 0;
    return TapNamed("UIShop", "CloseButton");
  }
  char name[40];
  const int length = std::snprintf(name, sizeof name, "Skin (%d)/isHaveImage", k);
  const std::string_view lockPath(name, size_t(length));
  engine::SceneObject* item = Find("UIShop", lockPath.substr(0, lockPath.find('/')));
  engine::SceneObject* lock = Find("UIShop", lockPath);
  engine::SceneObject* view = Find("UIShop", "ScrollView");
  if (!item || !view || !lock || !lock->activeSelf()) {
    shopStep_ = 2 * (k + 1);  // owned already (or no such item): the next one
    return false;
  }
  engine::Rect seen = RectOf(view);
  engine::Vec2 at = RectOf(item).center();
  if (!seen.Contains(at)) {
    // A swipe toward it; the scroller snaps to the next page.
    float dx = at.x > seen.xMax() ? -seen.width * 0.6f : seen.width * 0.6f;
    engine::Vec2 from = seen.center();
    engine::SendPointer(engine::PointerPhase::Down, from);
    engine::SendPointer(engine::PointerPhase::Move, from + engine::Vec2(dx * 0.5f, 0));
    engine::SendPointer(engine::PointerPhase::Move, from + engine::Vec2(dx, 0));
    engine::SendPointer(engine::PointerPhase::Up, from + engine::Vec2(dx, 0));
    wait_ = thinkAfter * 2;  // the glide
    return true;
  }
  if (shopStep_ % 2 == 0) {
    Tap(item);
  } else if (Enabled(Find("UIShop", "UnLockButton")) && TapNamed("UIShop", "UnLockButton")) {
    if (std::optional<SkinEntry> entry = EntryOf(SkinID(k))) report_.coins_spent += entry->price;
    ++report_.purchases;
  }
  ++shopStep_;
  return true;
}

// ---- Steering ---------------------------------------------------------------------------

engine::Vec2 BotDriver::ChooseDirection() const {
  GameManager* gm = GameManager::Instance();
  RefreshManager* spawners = RefreshManager::Instance();
  if (!gm || !gm->player || !spawners) return {0, 1};
  engine::Vec2 at = Flat(gm->player->transform()->position());
  engine::Vec2 heading = Flat(gm->player->transform()->up());

  // Dodge: run across the nearest chaser's line of approach, on the side the car already faces.
  engine::Vec2 escape{0};
  float nearest = dangerRadius;
  if (auto* enemies = spawners->GetRefreshObj<EnemyRefresh>())
    for (engine::SceneObject* e : *enemies) {
      if (!e->activeInHierarchy()) continue;
      engine::Vec2 away = at - Flat(e->transform()->position());
      float dist = Length(away);
      if (dist >= dangerRadius || dist < 1e-4f) continue;
      engine::Vec2 side{-away.y, away.x};
      if (side.x * heading.x + side.y * heading.y < 0) side = -side;
      float weight = (dangerRadius - dist) / dangerRadius;
      escape += engine::Normalized(side + 0.6f * away) * weight;
      nearest = std::min(nearest, dist);
    }
  if (nearest < dangerRadius && Length(escape) > 1e-4f) return engine::Normalized(escape);

  // Collect: the nearest coin or welcome pickup.
  engine::Vec2 target{0};
  float best = 1e9f;
  auto consider = [&](std::vector<engine::SceneObject*>* list) {
    if (!list) return;
    for (engine::SceneObject* o : *list) {
      if (!o->activeInHierarchy() || !Wanted(o)) continue;
      engine::Vec2 d = Flat(o->transform()->position()) - at;
      float dist = Length(d);
      if (dist < best) {
        best = dist;
        target = d;
      }
    }
  };
  consider(spawners->GetRefreshObj<CoinRefresh>());
  consider(spawners->GetRefreshObj<ObstacleRefresh>());
  if (best < 1e9f && best > 1e-4f) return engine::Normalized(target);
  // Nothing in sight: a lazy weave keeps the car near where things spawn.
  float t = engine::Time::time();
  return engine::Normalized(engine::Vec2(std::sin(t * 0.7f), std::cos(t * 0.7f)));
}

// ---- What it saw ------------------------------------------------------------------------

void BotDriver::EndSurvival() {
  if (playStart_ < 0) return;
  survivals_.push_back(engine::Time::time() - playStart_);
  playStart_ = -1;
}

void BotDriver::OnGameOver(const BaseEventMsg& msg) {
  if (!msg.Params[0].Get<bool>()) return;
  ++report_.deaths;
  EndSurvival();
  if (shopEvery > 0 && report_.deaths % shopEvery == 0) wantShop_ = true;
}

void BotDriver::OnLevelPass(const BaseEventMsg&) {
  ++report_.levels_passed;
  playStart_ = -1;
}

void BotDriver::OnRunStart(const BaseEventMsg&) {
  ++report_.runs;
  if (LevelManager* levels = LevelManager::Instance()) report_.max_level = std::max(report_.max_level, levels->Level);
  pauseAt_ = -1;
  if (pauseEvery > 0 && std::uniform_int_distribution<int>(0, pauseEvery - 1)(rng_) == 0)
    pauseAt_ = engine::Time::time() + std::uniform_real_distribution<float>(4, 20)(rng_);
}

void BotDriver::OnCoin(const BaseEventMsg&) { ++report_.coins_taken; }

const BotDriver::Report& BotDriver::report() {
  if (GameManager* gm = GameManager::Instance()) report_.balance = gm->CoinCount();
  report_.game_seconds = engine::Time::timeAsDouble();
  double total = 0, longest = 0;
  for (float s : survivals_) {
    total += s;
    longest = std::max(longest, double(s));
  }
  report_.survival_mean_s = survivals_.empty() ? 0 : total / double(survivals_.size());
  report_.survival_max_s = longest;
  return report_;
}

std::string BotDriver::ReportLine() {
  const Report& r = report();
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"runs\":%d,\"deaths\":%d,\"revives\":%d,\"restarts\":%d,\"levels_passed\":%d,\"max_level\":%d,"
                "\"coins_taken\":%d,\"coins_rewarded\":%d,\"coins_spent\":%d,\"balance\":%d,\"game_seconds\":%.1f,"
                "\"survival_mean_s\":%.1f,\"survival_max_s\":%.1f,\"state_hash\":\"%s\"}",
                r.runs, r.deaths, r.revives, r.restarts, r.levels_passed, r.max_level, r.coins_taken, r.coins_rewarded,
                r.coins_spent, r.balance, r.game_seconds, r.survival_mean_s, r.survival_max_s, stateHash_.Hex().c_str());
  return line;
}

}  // namespace game
