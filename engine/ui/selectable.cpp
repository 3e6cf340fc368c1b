/*
 * Records a press if the widget is interactable at that moment and derives the tint on each call;
 * the disabled colour wins over the pressed one, even in mid-press.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Color Selectable::tint() const {
  if (!IsInteractable()) return colors.disabledColor;
  return pressed_ ? colors.pressedColor : colors.normalColor;
}

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
