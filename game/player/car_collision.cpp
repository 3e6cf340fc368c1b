/*
 * Turns contacts of the player car into events and damage. A trigger tagged as goods is mapped to
 * an event by its kind, sent, and handed back to its pool. A collision with an enemy runs through
 * a chain of cases that decides whether a shield, a life or the car itself is spent. The life
 * count comes in over the event bus, bound from Awake until destruction, and both that message and
 * a hit change it through SetLifeCount, which also informs the UI.
 */
#include "game/player/car_collision.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/sound_manager.h"
#include "game/player/car_behavior.h"
#include "game/player/car_health.h"
#include "game/player/shield_ability.h"
#include "game/world/enemy_health.h"
#include "game/world/goods.h"
#include "game/world/goods_type.h"

namespace game {
namespace {

// Rebuilds the same binding on each call, so the destructor can name the handler Awake registered
// without storing it.
EventHandler LifeCountHandler(CarCollision* car) { return EventHandler::Bind<&CarCollision::HandleLifeCount>(car); }

GameEventType EventOf(GoodsType type) {
  switch (type) {
    case GoodsType::COIN:
      return GameEventType::Game_GetCoin;
    case GoodsType::GASOLINE:
      return GameEventType::Game_GetGasoline;
    case GoodsType::SHIELD:
      return GameEventType::Game_GetShield;
    case GoodsType::LIQUOR:
      return GameEventType::Game_GetLiquor;
    case GoodsType::BOOM:
      return GameEventType::Game_GetBoom;
    default:
      return GameEventType::None;
  }
}

}  // namespace

CarCollision::~CarCollision() {
  EventManger::Instance().UnRegisterEvent(GameEventType::Skill_LifeCount, LifeCountHandler(this));
}

void CarCollision::Awake() {
  // Clearing has to come before registering; the other way round the car would drop its own
  // handler.
  EventManger::Instance().UnRegisterEvent(GameEventType::Skill_LifeCount);
  EventManger::Instance().RegisterEvent(GameEventType::Skill_LifeCount, LifeCountHandler(this));
}

void CarCollision::Start() {
  carHealth = GetComponent<CarHealth>();
  carBehavior = GetComponent<CarBehavior>();
}

void CarCollision::HandleLifeCount(const BaseEventMsg& msg) { SetLifeCount(msg.Params[0].Get<int32_t>()); }

void CarCollision::SetLifeCount(int value) {
  lifeCount = value;
  SendUIMain();
}

void CarCollision::SendUIMain() {
  BaseEventMsg msg;
  msg.MsgType = GameEventType::UIMain_Life;
  msg.Params = {int32_t(lifeCount)};
  EventManger::Instance().SendEvent(GameEventType::UIMain_Life, msg);
}

void CarCollision::TriggerProcess(engine::SceneObject* obj) {
  Goods* goods = obj->GetComponent<Goods>();
  assert(goods && "a pickup needs a Goods component");
  // The kind is read and announced while the pickup is still out of the pool.
  SendMsg(goods->Type);
  PoolMgr::Instance()->ReturnObjectToPool(obj);
}

void CarCollision::SendMsg(GoodsType type) {
  GameEventType event = EventOf(type);
  BaseEventMsg msg;
  msg.MsgType = event;
  EventManger::Instance().SendEvent(event, msg);
}

void CarCollision::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other->gameObject()->CompareTag(GameConst::goods_Tag)) TriggerProcess(other->gameObject());
}

void CarCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject->CompareTag(GameConst::enemy_Tag)) return;
  EnemyHealth* e = collision.gameObject->GetComponent<EnemyHealth>();
  assert(e && "an enemy car needs EnemyHealth");
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kCrash);
  // Invincibility is tested first so that a hit during it uses up neither the shield nor a life.
  if (carBehavior && carBehavior->invincible) {
    e->DestoryCar(false);
  } else if (auto* shield = GetComponent<ShieldAbility>()) {
    e->DestoryCar(false);
    shield->RemoveAbility();
  } else if (LifeCount() < 2) {
    // With 2 lives a hit leaves 1 and the car drives on; the next hit finds 1 < 2 and ends the
    // run. A count of 0, the value before any life count message, also ends it at the first hit.
    e->DestoryCar(true);
    carHealth->DestoryCar(true);
  } else {
    SetLifeCount(LifeCount() - 1);
    e->DestoryCar(false);
  }
}

}  // namespace game
