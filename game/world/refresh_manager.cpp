/*
 * Passes calls on to the listed spawners, skipping null entries, and routes enemy deaths to the
 * enemy spawner. Initialize has to come before StartRefreshAll, since it readies each spawner.
 * StopCoroutineAll leaves the objects already placed where they are; ReceiveAll is the call that
 * empties the lists.
 */
#include "game/world/refresh_manager.h"

#include "engine/core/scene_object.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"

namespace game {

// The handler is bound to this object, so it is unregistered here; otherwise a later Enemy_Death
// would call into a destroyed manager.
void RefreshManager::OnDestroy() {
  if (listening_)
    EventManger::Instance().UnRegisterEvent(GameEventType::Enemy_Death,
                                            EventHandler::Bind<&RefreshManager::ListenEnemyDeathMessage>(this));
  listening_ = false;
  Release();
}

void RefreshManager::Initialize() {
  // Listening twice would hand every dead enemy back twice.
  if (!listening_)
    EventManger::Instance().RegisterEvent(GameEventType::Enemy_Death,
                                          EventHandler::Bind<&RefreshManager::ListenEnemyDeathMessage>(this));
  listening_ = true;
  for (RefreshBase* r : refreshes)
    if (r) r->Initialize();
}

void RefreshManager::StartRefreshAll() {
  for (RefreshBase* r : refreshes)
    if (r) r->StartRefresh();
}

void RefreshManager::StopCoroutineAll() {
  for (RefreshBase* r : refreshes)
    if (r) r->StopCoroutine();
}

void RefreshManager::ReceiveAll() {
  for (RefreshBase* r : refreshes)
    if (r) r->ReceiveAllObj();
}

void RefreshManager::ListenEnemyDeathMessage(const BaseEventMsg& e) {
  engine::SceneObject* enemy = nullptr;
  // A missing or differently typed parameter leaves the pointer null, which the base ReceiveObj
  // ignores.
  if (e.Params.size() > 0)
    if (auto* object = e.Params[0].TryGet<engine::SceneObject*>()) enemy = *object;
  ReceiveObj<EnemyRefresh>(enemy);
}

engine::Routine RefreshManager::Delay() {
  co_await engine::WaitForSeconds(30);
  StopCoroutine<CoinRefresh>();
}

}  // namespace game
