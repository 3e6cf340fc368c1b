/*
 * Recycles scene objects: the constructor builds the initial copies and pushes them, a take pops
 * one or builds one if the pool may grow, and a return pushes it back. The copy's own IsPooled
 * flag follows the stack through all of this, which is how a second return is noticed.
 */
#include "game/core/pool.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/pool_object.h"

namespace game {

Pool::Pool(engine::Scene& scene, std::string name, engine::Template prefab, int32_t initialCount, bool fixed)
    : fixedSize(fixed),
      poolObjectPrefab(std::move(prefab)),
      poolSize(initialCount),
      poolName(std::move(name)),
      scene_(&scene) {
  // Room for every copy, so returning one never allocates.
  availableObjStack.reserve(size_t(std::max(initialCount, 0)));
  message_.reserve(256);  // a copy's name and the warning's text
  for (int32_t i = 0; i < initialCount; ++i) AddObjectToPool(NewObjectInstance());
}

PoolObject* Pool::NewObjectInstance() {
  assert(poolObjectPrefab && "a pool needs a template");
  engine::SceneObject* copy = scene_->Instantiate(poolObjectPrefab);
  assert(copy && !copy->transform()->parent() && "a pool template builds one parentless root");
  PoolObject* po = copy->GetComponent<PoolObject>();
  if (!po) po = copy->AddComponent<PoolObject>();
  // The tag ties the copy to its pool: ReturnObjectToPool compares it, and PoolMgr finds the pool
  // by it.
  po->PoolName = poolName;
  return po;
}

// Pushes without looking at IsPooled. A copy pushed twice would be handed out twice, so returns go
// through ReturnObjectToPool, which checks first.
void Pool::AddObjectToPool(PoolObject* po) {
  po->gameObject()->SetActive(false);
  availableObjStack.push_back(po);
  po->IsPooled = true;
}

engine::SceneObject* Pool::NextAvailableObject(engine::Vec3 position, engine::Quat rotation) {
  engine::SceneObject* go = NextAvailableObject();
  // Null from an empty fixed pool passes through unplaced.
  if (go) {
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  }
  return go;
}

engine::SceneObject* Pool::NextAvailableObject() {
  PoolObject* po = nullptr;
  if (!availableObjStack.empty()) {
    po = availableObjStack.back();
    availableObjStack.pop_back();
  } else if (!fixedSize) {
    poolSize += 1;
    engine::Debug::Log("Growing pool " + poolName + ". New size: " + std::to_string(poolSize));
    // Room for the new copy's return is made now, while building it allocates anyway. Doubling
    // keeps this rare: at capacity 4, growing to 5 copies reserves 8, so copies 6 to 8 reserve
    // nothing.
    if (availableObjStack.capacity() < size_t(poolSize))
      availableObjStack.reserve(std::max(size_t(poolSize), availableObjStack.capacity() * 2));
    po = NewObjectInstance();
  } else {
    engine::Debug::LogWarning("No object available & cannot grow pool: " + poolName);
    return nullptr;
  }
  po->IsPooled = false;
  // Activated before any placement: what the copy does on activation sees where it was.
  po->gameObject()->SetActive(true);
  return po->gameObject();
}

void Pool::ReturnObjectToPool(PoolObject* po) {
  if (po->PoolName != poolName) {
    engine::Debug::LogError("Trying to add object to incorrect pool " + po->PoolName + " " + poolName);
    return;
  }
  if (!po->IsPooled)
    AddObjectToPool(po);
  else {
    // Emptying a spawner returns collected coins a second time; the text reuses its buffer.
    message_.assign(po->gameObject()->name);
    message_.append(" is already in pool. Why are you trying to return it again? Check usage.");
    engine::Debug::LogWarning(message_);
  }
}

}  // namespace game
