#pragma once
// A stack of inactive copies of one template. Taking a copy pops the most recently returned one
// (or makes a new one when the pool may grow) and activates it; returning deactivates and pushes
// it. Copies are never destroyed. Once filled, taking and returning allocate nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {
class SceneObject;
}

namespace game {

class PoolObject;

class Pool {
 public:
  // Makes `initialCount` copies in `scene` and puts them in the pool.
  Pool(engine::Scene& scene, std::string poolName, engine::Template poolObjectPrefab, int32_t initialCount,
       bool fixedSize);
  // Move-only: two pools holding the same copies would hand one out twice.
  Pool(Pool&&) = default;
  Pool& operator=(Pool&&) = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A new copy at the top level of the scene, tagged with this pool's name; not put in the pool.
  PoolObject* NewObjectInstance();
  void AddObjectToPool(PoolObject* po);
  // An active copy placed at `position` / `rotation` (after activation), or nullptr when the pool
  // is empty and fixed.
  engine::SceneObject* NextAvailableObject(engine::Vec3 position, engine::Quat rotation);
  engine::SceneObject* NextAvailableObject();
  void ReturnObjectToPool(PoolObject* po);

  std::vector<PoolObject*> availableObjStack;  // the top is the back
  bool fixedSize;
  engine::Template poolObjectPrefab;
  int32_t poolSize;  // copies made so far, initial and grown; not how many are available
  std::string poolName;

 private:
  engine::Scene* scene_;
  std::string message_;  // the last warning's text; its capacity is kept
};

}  // namespace game
