#pragma once
// An on/off switch. onValueChanged fires whenever the state changes, from a tap or from code
// (SetIsOn), and not when it is set to the state it already has. In a group, switching one on
// switches the others off; a tap cannot switch off the group's only "on" toggle unless the group
// allows none.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  UIEvent<bool> onValueChanged;
  Graphic* checkmark = nullptr;  // shown (enabled) exactly while on

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& data) override;

 private:
  friend class ToggleGroup;
  void Apply(bool on);

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine
