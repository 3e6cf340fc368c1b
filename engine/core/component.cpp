/*
 * Forwards a component's queries and routine calls to its object and scene, and turns changes of
 * the enabled flag into paired OnEnable and OnDisable calls. owner_ is still null in a
 * constructor, so these calls must wait until it is set.
 */
#include "engine/core/component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Transform* Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_->scene(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even when no hook may run yet.
  if (!owner_->activeInHierarchy() || !awoken_ || owner_->scene()->building()) return;
  if (enabled && !enableSignalled_) {
    // Set before the hook: SetEnabled(false) inside OnEnable then finds it true and runs OnDisable
    // at once, nested.
    enableSignalled_ = true;
    scene()->ComponentEnabled(this);
    OnEnable();
  } else if (!enabled && enableSignalled_) {
    enableSignalled_ = false;
    scene()->ComponentDisabled(this);
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string_view name) {
  // enabled_ is not checked, so a disabled component can still start routines.
  if (!owner_->activeInHierarchy() || destroyed_) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + owner_->name + "' is inactive!");
    return {};
  }
  return scene()->routines().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineHandle handle) { scene()->routines().Stop(handle); }
void Component::StopCoroutine(std::string_view name) { scene()->routines().StopNamed(this, name); }
void Component::StopAllCoroutines() { scene()->routines().StopAll(this); }

}  // namespace engine
