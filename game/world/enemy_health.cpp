/*
 * Keeps an enemy's hit points and carries out its death. Each activation restores the default,
 * then a routine may replace it for a flying enemy according to the saved level. Crash damage and
 * direct kills both end in DestoryCar, which places the explosion, announces the death and reports
 * the level goal.
 */
#include "game/world/enemy_health.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/world/enemy_behavior.h"

namespace game {

void EnemyHealth::OnEnable() {
  curHealth = DefaultHealth;
  if (gameObject()->activeSelf()) StartCoroutine(SetCurHealth(), "SetCurHealth");
}

int EnemyHealth::FlyingHealth(int level, int current) {
  // Level 25 gives 10 % 10 = 0 and goes on to get 6; level 26 gives 1 and keeps its current
  // health.
  if ((int64_t(level) - 15) % 10 != 0) return current;  // a saved level may be INT32_MIN
  if (level >= 6 && level <= 24) return current;
  if (level >= 25 && level <= 34) return 6;
  if (level >= 35 && level <= 44) return 7;
  return 8;
}

engine::Routine EnemyHealth::SetCurHealth() {
  engine::Debug::LogWarning("设置生命值");
  EnemyBehavior* behavior = GetComponent<EnemyBehavior>();
  std::optional<LocalLevel> saved =
      behavior ? behavior->SavedLevel() : LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel);
  if (!saved)
    curHealth = DefaultHealth;
  else if (behavior && behavior->Type == EnemyType::FLYINGAQUAD)
    curHealth = FlyingHealth(saved->level, curHealth);
  // Nothing is left to do after this wait, but it is the co_await that makes this function a
  // coroutine.
  co_await engine::WaitForEndOfFrame{};
}

void EnemyHealth::DestoryCar(bool selfdestruction) {
  engine::Transform* t = transform();
  // The explosion copies the car's place and rotation before the message below gives the car away.
  PoolMgr::Instance()->GetObjectFromPool(GameConst::expolsion_PoolName, t->position(), t->rotation());
  SendDeathMessage();  // hands this car back to its pool
  if (selfdestruction) return;
  LevelManager* levels = LevelManager::Instance();
  if (levels->LevelType == LevelType::DestoryCar) GameManager::Instance()->SendLevelParmter(LevelType::DestoryCar);
  if (levels->LevelType == LevelType::DestoryCarTenMin)
    GameManager::Instance()->SendLevelParmter(LevelType::DestoryCarTenMin);
}

void EnemyHealth::SendDeathMessage() {
  BaseEventMsg msg;
  msg.MsgType = GameEventType::Enemy_Death;
  msg.Params = EventParams{EventParam(gameObject())};
  EventManger::Instance().SendEvent(GameEventType::Enemy_Death, msg);
}

void EnemyHealth::HealthDecrease() {
  curHealth -= 1;
  // Testing for equality triggers this death once: from 3, the third loss kills, and a further one
  // gives -1 and does nothing.
  if (curHealth == 0) DestoryCar(true);
}

}  // namespace game
