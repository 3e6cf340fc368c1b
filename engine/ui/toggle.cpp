/*
 * Taps and code both change the state through SetIsOn, which applies it and then tells the group.
 * The group switches the others off through Apply, which does not report back to it.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

// Leaves the group, which would otherwise keep a pointer to a destroyed toggle.
Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  Apply(on);
  if (on && group_) group_->NotifyToggleOn(this);
}

void Toggle::Apply(bool on) {
  isOn_ = on;
  if (checkmark) checkmark->SetEnabled(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(this);
  group_ = group;
  if (group_) {
    group_->Register(this);
    if (isOn_) group_->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
