#pragma once
// A button: a tap (press and release on it, no drag) calls onClick while it is interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  // Esc or a pad's B presses it when it can be reached: a panel's close or back button.
  bool cancels = false;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
