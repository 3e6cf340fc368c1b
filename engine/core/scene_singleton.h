#pragma once
// The one registered T that the rest of the code reaches through T::Instance(). Mixed into a
// component next to its engine base:
//
//   class PoolMgr : public engine::Component,
//                   public engine::SceneSingleton<PoolMgr, engine::SingletonSlot::kMadeOnDemand> {
//     static constexpr const char* kObjectName = "PoolMgr";  // only kMadeOnDemand needs it
//
// The slot is cleared when the registered T is destroyed; a T whose scene outlives its OnDestroy
// hook (a hook asking for it during the unload) calls Release() there so the ask makes a new one.
// A newer T takes the slot over; an older one going away leaves the newer one registered.
#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

enum class SingletonSlot {
  kSetOnCreation,  // registered by its constructor; Instance() is nullptr while none exists
  kMadeOnDemand,   // as above, and Instance() makes one on a new object of the active scene
  kSetByClaim,     // registered only when it calls Claim() (a pooled copy that becomes the one)
};

template <class T, SingletonSlot kSlot = SingletonSlot::kSetOnCreation>
class SceneSingleton {
 public:
  static T* Instance() {
    // Stored as the base and cast on the way out, when T is whole: a cast in the constructor
    // would name a T that is not built yet.
    if (slot_) return static_cast<T*>(slot_);
    if constexpr (kSlot == SingletonSlot::kMadeOnDemand) {
      Scene* scene = Engine::Instance().activeScene();
      assert(scene && "Instance() makes its object in the active scene; load one first");
      return scene->CreateObject(T::kObjectName)->template AddComponent<T>();
    } else {
      return nullptr;
    }
  }

  SceneSingleton(const SceneSingleton&) = delete;
  SceneSingleton& operator=(const SceneSingleton&) = delete;

 protected:
  SceneSingleton() {
    if constexpr (kSlot != SingletonSlot::kSetByClaim) slot_ = this;
  }
  ~SceneSingleton() { Release(); }

  void Claim() { slot_ = this; }
  void Release() {
    if (slot_ == this) slot_ = nullptr;
  }

 private:
  static inline SceneSingleton* slot_ = nullptr;
};

}  // namespace engine
