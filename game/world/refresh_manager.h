#pragma once
// Owns the game scene's spawners: starts, stops and empties them together or by kind, and hands an
// enemy back to its pool when its Enemy_Death arrives.
//
// The scene sets `refreshes` (one spawner of each kind; the order does not matter).
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "game/world/refresh_base.h"

namespace engine {
class SceneObject;
}

namespace game {

class BaseEventMsg;

class RefreshManager : public engine::Component,
                       public engine::SceneSingleton<RefreshManager, engine::SingletonSlot::kMadeOnDemand> {
 public:
  // Instance(): the registered manager, or a new bare one on a new object of the active scene.
  static constexpr const char* kObjectName = "RefreshManager";  // the object Instance() makes

  std::vector<RefreshBase*> refreshes;

  // Listens for Enemy_Death (once, however often it is called), then initialises every spawner.
  void Initialize();
  void StartRefreshAll();
  void StopCoroutineAll();
  void ReceiveAll();

  // By kind: a spawner matches when its exact type is T (a type derived from T does not).
  template <class T>
  void StartRefresh() {
    ForEach<T>([](RefreshBase* r) { r->StartRefresh(); });
  }
  template <class T>
  void StopCoroutine() {
    ForEach<T>([](RefreshBase* r) { r->StopCoroutine(); });
  }
  template <class T>
  void DeleteAllFromList() {
    ForEach<T>([](RefreshBase* r) { r->DeleteAllFromList(); });
  }
  template <class T>
  void DeleteFromList(engine::SceneObject* gobj) {
    ForEach<T>([gobj](RefreshBase* r) { r->DeleteFromList(gobj); });
  }
  template <class T>
  void ReceiveObj(engine::SceneObject* gobj) {
    ForEach<T>([gobj](RefreshBase* r) { r->ReceiveObj(gobj); });
  }
  // The live list of the first matching spawner (not a copy), or nullptr when none matches.
  template <class T>
  std::vector<engine::SceneObject*>* GetRefreshObj() {
    for (RefreshBase* r : refreshes)
      if (r && typeid(*r) == typeid(T)) return &r->openGobj;
    return nullptr;
  }

  using engine::Component::StopCoroutine;

  // Enemy_Death: Params[0] is the enemy's object; anything else there removes nothing.
  void ListenEnemyDeathMessage(const BaseEventMsg& e);
  // Stops the coin spawner after 30 s; nothing starts it.
  engine::Routine Delay();

  void OnDestroy() override;

 private:
  template <class T, class F>
  void ForEach(F f) {
    for (RefreshBase* r : refreshes)
      if (r && typeid(*r) == typeid(T)) f(r);
  }

  bool listening_ = false;
};

}  // namespace game
