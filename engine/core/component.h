#pragma once
// The base of every behaviour. The engine calls the hooks at fixed moments:
//   Awake       once, when added to (or its object first becomes) active in hierarchy
//   OnEnable    whenever it becomes enabled and active;  OnDisable when that ends
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every 0.02 s physics step;  Update / LateUpdate every frame
//   OnCollisionEnter2D / OnTriggerEnter2D after the physics step that began the contact
//   OnDestroy   once, when destroyed (deferred to the end of the frame) or its scene unloads;
//               only a component that had its Awake gets it
// Deactivating the object ends every routine the component started; disabling it does not.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// One address per component type: AddComponent<T> stamps it on the component, so a lookup of a
// type no other derives from (a final class) is a pointer compare rather than a dynamic_cast.
template <class T>
inline constexpr char kComponentType = 0;

class SceneObject;
class Scene;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject* gameObject() const { return owner_; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Lookups on the owning object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Routines. `name` must outlive the routine (a string literal); it is what StopCoroutine(name)
  // matches. Starting on an inactive object logs an error and runs nothing.
  RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RoutineScheduler;
  friend class Drawable;  // marks its components as drawn (engine/render/drawable.h)

  SceneObject* owner_ = nullptr;
  void (*release_)(Component*) = nullptr;  // returns the block to its type's free list
  const void* type_ = nullptr;              // &kComponentType<its concrete type>
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSignalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool tornDown_ = false;      // OnDisable / OnDestroy have run; later requests are no-ops
  bool listed_ = false;        // in the scene's run lists (entries are dropped lazily)
  bool startPending_ = false;  // in the scene's list of components waiting for Start
  uint8_t hooks_ = 0;          // which per-frame hooks the concrete type overrides
  bool drawn_ = false;         // a Drawable: listed in the scene's draw list while enabled
  bool drawListed_ = false;    // in the scene's draw list (entries are dropped lazily)
  uint32_t attachSeq_ = 0;     // the scene's count of attached components when this one came
  int routineCount_ = 0;
};

}  // namespace engine
