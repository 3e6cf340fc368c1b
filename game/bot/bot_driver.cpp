#include "game/bot/bot_driver.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/virtual_joystick.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"
#include "game/world/goods.h"
#include "game/world/obstacle_refresh.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Liquor mirrors the stick, which a simple driver handles badly; everything else is welcome.
bool Wanted(engine::SceneObject* o) {
  auto* goods = o->GetComponent<Goods>();
  return goods && goods->Type != GoodsType::LIQUOR;
}

}  // namespace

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
  if (nearest < dangerRadius) return engine::Normalized(escape);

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
  if (best < 1e9f) return engine::Normalized(target);
  // Nothing in sight: a lazy weave keeps the car near where things spawn.
  float t = engine::Time::time();
  return engine::Normalized(engine::Vec2(std::sin(t * 0.7f), std::cos(t * 0.7f)));
}

void BotDriver::PressButtons() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->player) return;
  idle_ += engine::Time::unscaledDeltaTime();
  if (idle_ < thinkAfter) return;
  idle_ = 0;
  // Between runs: what a player taps on the start, pass and revive screens ends up here.
  if (!gm->player->activeSelf()) {
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
    gm->StartGame();
    ++runsStarted_;
    return;
  }
  // A prepared run waits for the tap on the level card.
  if (!gm->isStart) gm->UIMain_Click();
}

// The tutorial run waits for the overlay, which starts the spawners once the stick is touched.
// Where the overlay is not there to see the touch, the bot's first touch does the same.
void BotDriver::StartTutorialSpawners(GameManager& gm) {
  if (!gm.islead || tutorialStarted_ == gm.GameCount) return;
  tutorialStarted_ = gm.GameCount;
  UIManager* ui = UIManager::Instance();
  if (ui && ui->Find("UILead")) return;
  if (RefreshManager* spawners = RefreshManager::Instance()) spawners->StartRefreshAll();
}

void BotDriver::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->CheckGameStart() && gm->player && gm->player->activeSelf()) {
    idle_ = 0;
    StartTutorialSpawners(*gm);
    if (gm->Joystick) gm->Joystick->SetDirection(ChooseDirection());
    return;
  }
  PressButtons();
}

}  // namespace game
