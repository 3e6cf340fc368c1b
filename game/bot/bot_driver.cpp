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
#include "engine/input/virtual_joystick.h"
#include "engine/platform/platform_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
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

bool BotDriver::Tap(engine::SceneObject* widget) {
  wait_ = thinkAfter;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  // Only what it can see: a widget covered by another (a panel sliding in) is not tapped.
  engine::Vec2 at = RectOf(widget).center();
  for (engine::SceneObject* hit = events->Raycast(at); hit;
       hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
    if (hit == widget) {
      events->Tap(at);
      return true;
    }
  return false;
}

bool BotDriver::TapNamed(std::string_view panel, std::string_view name) {
  engine::SceneObject* o = Find(panel, name);
  return o && o->activeInHierarchy() && Tap(o);
}

void BotDriver::LiftFinger() {
  if (!fingerDown_) return;
  fingerDown_ = false;
  if (engine::EventSystem* events = engine::EventSystem::current()) events->PointerUp(press_);
}

// ---- Frame ------------------------------------------------------------------------------

void BotDriver::Update() {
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
  if (!ad_ || !ad_->isOpen()) return false;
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
  engine::EventSystem* events = engine::EventSystem::current();
  engine::VirtualJoystick* stick = GameManager::Instance()->Joystick;
  if (!events || !stick) return;
  if (!fingerDown_ && wait_ <= 0) {
    // Low in the middle, where a thumb rests; not onto a widget that covers it (that would be a tap).
    press_ = {engine::ScreenSize().x * 0.5f, engine::ScreenSize().y * 0.12f};
    if (!events->Raycast(press_)) {
      events->PointerDown(press_);
      fingerDown_ = events->steering();
      if (!fingerDown_) events->PointerUp(press_);
    }
    if (!fingerDown_) wait_ = thinkAfter;  // a person tries again in a moment
  }
  if (fingerDown_)
    events->PointerMove(press_ + ChooseDirection() * stick->radius * kStickReach);
  else
    stick->SetDirection(ChooseDirection());  // a panel covers the stick: the keys still steer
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
  std::string name = "Skin (" + std::to_string(k) + ")";
  engine::SceneObject* item = Find("UIShop", name);
  engine::SceneObject* lock = Find("UIShop", name + "/isHaveImage");
  engine::SceneObject* view = Find("UIShop", "ScrollView");
  if (!item || !view || !lock || !lock->activeSelf()) {
    shopStep_ = 2 * (k + 1);  // owned already (or no such item): the next one
    return false;
  }
  engine::Rect seen = RectOf(view);
  engine::Vec2 at = RectOf(item).center();
  if (!seen.Contains(at)) {
    // A swipe toward it; the scroller snaps to the next page.
    engine::EventSystem* events = engine::EventSystem::current();
    float dx = at.x > seen.xMax() ? -seen.width * 0.6f : seen.width * 0.6f;
    events->PointerDown(seen.center());
    events->PointerMove(seen.center() + engine::Vec2(dx * 0.5f, 0));
    events->PointerMove(seen.center() + engine::Vec2(dx, 0));
    events->PointerUp(seen.center() + engine::Vec2(dx, 0));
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
                "\"survival_mean_s\":%.1f,\"survival_max_s\":%.1f}",
                r.runs, r.deaths, r.revives, r.restarts, r.levels_passed, r.max_level, r.coins_taken, r.coins_rewarded,
                r.coins_spent, r.balance, r.game_seconds, r.survival_mean_s, r.survival_max_s);
  return line;
}

}  // namespace game
