#pragma once
// The base of the widgets a player operates (button, toggle, slider). It reacts only while
// interactable, enabled and active; its colour tint (normal, pressed, disabled) is what a renderer
// multiplies into the target graphic's colour.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // the picture the tint applies to; the object's own when unset
  ColorBlock colors;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }
  Color tint() const;
  // targetGraphic, or the first Graphic on the same object.
  Graphic* graphic() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
