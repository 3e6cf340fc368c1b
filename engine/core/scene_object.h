#pragma once
// A thing in the scene: a name, a tag, an own active flag, a transform with ordered children, and
// the components that give it behaviour. Active in hierarchy = its own flag and every parent's.
#include <cassert>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyed() const { return destroyed_; }

  // Adds a component of type T. On an object active in hierarchy it is awoken (and enabled) at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // The first live component that is a T (or derives from it), nullptr when none.
  template <class T>
  T* GetComponent() const {
    for (Component* c : components_) {
      if (c->destroyed_) continue;
      if constexpr (std::is_final_v<T>) {
        if (c->type_ == &kComponentType<T>) return static_cast<T*>(c);
      } else if (T* t = dynamic_cast<T*>(c)) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    ForEachComponent<T>([&out](T* t) { out.push_back(t); });
  }
  // VISIT(T*) for each live component that is a T, in the order they were added.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (Component* c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c)) visit(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachComponentInChildren<T>([&out](T* t) { out.push_back(t); }, includeInactive);
  }
  // The same walk without a list to fill: nothing is allocated.
  template <class T, class Visit>
  void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    ForEachComponent<T>(visit);
    for (Transform* child : transform_.children())
      child->gameObject()->ForEachComponentInChildren<T>(visit, includeInactive);
  }
  const std::vector<Component*>& components() const { return components_; }

  // Position among the scene's root objects (for root objects' sibling index).
  int RootIndex() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;

  void AttachComponent(Component* c);
  void OnHierarchyActivationChanged(bool wasActive);
  void PropagateActivation();
  void ActivateComponents();
  void DeactivateComponents();

  Scene* scene_;
  Transform transform_;
  std::vector<Component*> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool tornDown_ = false;  // its components' OnDestroy have run
  uint32_t treeRank_ = 0;  // place in a depth-first walk of the scene, while the scene's ranks are fresh
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  void* block = BlockPool::Allocate(sizeof(T));
  T* c = new (block) T(std::forward<Args>(args)...);
  c->owner_ = this;
  c->hooks_ = Scene::HooksOf<T>();
  c->type_ = &kComponentType<T>;
  c->release_ = [](Component* base) {
    T* self = static_cast<T*>(base);
    self->~T();
    BlockPool::Free(self, sizeof(T));
  };
  AttachComponent(c);
  return c;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  owner_->GetComponents(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  owner_->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
