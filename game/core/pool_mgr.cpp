/*
 * Builds one Pool per configured entry and routes takes and returns to it. A take names its pool;
 * a return reads the name from the object's PoolObject tag, so the caller need not remember where
 * it came from. Until Init or SetPoolMap has filled the map, every lookup fails.
 */
#include "game/core/pool_mgr.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/pool_object.h"

namespace game {

void PoolMgr::Init() {
  CheckForDuplicatePoolNames();
  CreatePools();
}

// Reports only; Init creates the pools regardless. Starting j after i compares each pair once:
// three entries sharing a name log 0 & 1, 0 & 2 and 1 & 2.
void PoolMgr::CheckForDuplicatePoolNames() {
  for (size_t i = 0; i < poolInfo.size(); ++i) {
    if (poolInfo[i].poolName.empty()) engine::Debug::LogError("Pool " + std::to_string(i) + " does not have a name!");
    for (size_t j = i + 1; j < poolInfo.size(); ++j)
      if (poolInfo[i].poolName == poolInfo[j].poolName)
        engine::Debug::LogError("Pool " + std::to_string(i) + " & " + std::to_string(j) +
                                " have the same name. Assign different names.");
  }
}

void PoolMgr::CreatePools() {
  for (const PoolInfo& info : poolInfo) {
    Pool pool(*scene(), info.poolName, info.prefab, info.poolSize, info.fixedSize);
    engine::Debug::Log("Creating Pool: " + info.poolName);
    // A later entry of the same name replaces the pool; the earlier copies stay, unreachable.
    poolMap.insert_or_assign(info.poolName, std::move(pool));
  }
}

// The map's std::less<> lets find take the view without building a string. The pointer lasts until
// SetPoolMap replaces the map.
Pool* PoolMgr::FindPool(std::string_view poolName) {
  auto it = poolMap.find(poolName);
  return it == poolMap.end() ? nullptr : &it->second;
}

Pool* PoolMgr::PoolToTakeFrom(std::string_view poolName) {
  Pool* pool = FindPool(poolName);
  if (!pool) engine::Debug::LogError("Invalid pool name specified: " + std::string(poolName));
  return pool;
}

// Comes on top of the warning Pool logs itself, so an exhausted fixed pool logs twice per failed
// take.
engine::SceneObject* PoolMgr::WarnIfNone(engine::SceneObject* go, std::string_view poolName) {
  if (!go)
    engine::Debug::LogWarning("No object available in pool. Consider setting fixedSize to false.: " +
                              std::string(poolName));
  return go;
}

engine::SceneObject* PoolMgr::GetObjectFromPool(std::string_view poolName, engine::Vec3 position,
                                                engine::Quat rotation) {
  Pool* pool = PoolToTakeFrom(poolName);
  return pool ? WarnIfNone(pool->NextAvailableObject(position, rotation), poolName) : nullptr;
}

engine::SceneObject* PoolMgr::GetObjectFromPool(std::string_view poolName) {
  Pool* pool = PoolToTakeFrom(poolName);
  return pool ? WarnIfNone(pool->NextAvailableObject(), poolName) : nullptr;
}

void PoolMgr::ReturnObjectToPool(engine::SceneObject* go) {
  assert(go);
  // Objects no pool made normally lack this component and stop here, unchanged.
  PoolObject* po = go->GetComponent<PoolObject>();
  if (!po) {
    engine::Debug::LogWarning("Specified object is not a pooled instance: " + go->name);
    return;
  }
  if (Pool* pool = FindPool(po->PoolName))
    pool->ReturnObjectToPool(po);
  else
    engine::Debug::LogWarning("No pool available with name: " + po->PoolName);
}

}  // namespace game
