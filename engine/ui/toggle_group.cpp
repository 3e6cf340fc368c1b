/*
 * Holds plain pointers to toggles it does not own, so whichever side is destroyed first clears the
 * other's link. Toggles register themselves through SetGroup.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Skips toggles that are already off, so their listeners hear nothing.
  for (Toggle* other : toggles_)
    if (other != toggle && other->isOn()) other->Apply(false);
}

}  // namespace engine
