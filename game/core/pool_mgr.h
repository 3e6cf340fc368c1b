#pragma once
// The scene's object pools, built from the configured list by Init and reached by pool name.
// Misuse (unknown names, wrong or double returns, an exhausted fixed pool) is logged and ignored.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "game/core/pool.h"
#include "game/core/pool_info.h"

namespace engine {
class SceneObject;
}

namespace game {

class PoolMgr : public engine::Component, public engine::SceneSingleton<PoolMgr, engine::SingletonSlot::kMadeOnDemand> {
 public:
  using PoolMapType = std::map<std::string, Pool, std::less<>>;

  // Instance(): the registered manager, or a new one on a new object of the active scene.
  static constexpr const char* kObjectName = "PoolMgr";  // the object Instance() makes

  // Checks the configured names, then makes every pool. Called once, by the game controller.
  void Init();
  void CheckForDuplicatePoolNames();
  void CreatePools();

  // An active copy from the named pool (placed, in the first form), or nullptr.
  engine::SceneObject* GetObjectFromPool(std::string_view poolName, engine::Vec3 position, engine::Quat rotation);
  engine::SceneObject* GetObjectFromPool(std::string_view poolName);
  void ReturnObjectToPool(engine::SceneObject* go);

  const PoolMapType& PoolMap() const { return poolMap; }
  void SetPoolMap(PoolMapType map) { poolMap = std::move(map); }

  std::vector<PoolInfo> poolInfo;  // the configured list, in order

 private:
  Pool* FindPool(std::string_view poolName);
  Pool* PoolToTakeFrom(std::string_view poolName);  // logs the error when there is none
  static engine::SceneObject* WarnIfNone(engine::SceneObject* go, std::string_view poolName);

  PoolMapType poolMap;
};

}  // namespace game
