/*
 * Keeps the cached activeInHierarchy_ flag in step with the own flags and the tree, and runs
 * component hooks where it flips. SetActive and a re-parent both arrive at PropagateActivation,
 * which updates one object, runs its hooks and then goes on to its children. While the scene is
 * building, flags change but no hooks run from here.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {
  components_.reserve(8);  // room for the timers and abilities play adds, without growing then
}

SceneObject::~SceneObject() = default;

int SceneObject::RootIndex() const {
  const auto& roots = scene_->roots();
  return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void SceneObject::AttachComponent(Component* c) {
  components_.push_back(c);
  scene_->RegisterComponent(c);
  if (activeInHierarchy_ && !scene_->building()) {
    // Set before the call, so a hook that toggles the object cannot run Awake a second time.
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled or destroyed the component, or switched the object off and on, which
    // already enables it through ActivateComponents.
    if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enableSignalled_) {
      c->enableSignalled_ = true;
      scene_->ComponentEnabled(c);
      c->OnEnable();
    }
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActivationChanged(was);
}

void SceneObject::OnHierarchyActivationChanged(bool wasActive) {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == wasActive) return;
  PropagateActivation();
}

// Recomputes the cached flag down the tree, running hooks where it flips.
void SceneObject::PropagateActivation() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  // An unchanged flag ends the walk, as nothing below can differ: a child switched on under an
  // inactive parent stays false.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!scene_->building()) {
    if (now)
      ActivateComponents();
    else
      DeactivateComponents();
  }
  // Children are visited by index: a hook may re-parent, and then the child list changes.
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject()->PropagateActivation();
}

void SceneObject::ActivateComponents() {
  // By index, with the size read each round, because a hook may add components and move the
  // vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!activeInHierarchy_) return;  // a hook switched us off again
    if (c->enabled_ && !c->enableSignalled_) {
      c->enableSignalled_ = true;
      scene_->ComponentEnabled(c);
      c->OnEnable();
    }
  }
}

void SceneObject::DeactivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->enableSignalled_) {
      c->enableSignalled_ = false;
      scene_->ComponentDisabled(c);
      c->OnDisable();
    }
    // Comes after OnDisable, and for components that were not enabled too.
    scene_->routines().StopAll(c);
  }
}

}  // namespace engine
