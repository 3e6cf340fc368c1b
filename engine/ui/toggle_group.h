#pragma once
// Keeps at most one of its toggles on.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool AnyTogglesOn() const;

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // TOGGLE was switched on: the others go off.
  void NotifyToggleOn(Toggle* toggle);

  std::vector<Toggle*> toggles_;
};

}  // namespace engine
