/*
 * Gates clicks and pointer notices on one usability test, then passes them to the callback or to
 * the enabled handlers on the same object.
 */
#include "demo/demo_button.h"

#include "demo/demo_screen_ui.h"
#include "engine/core/scene_object.h"

namespace demo {

bool DemoButton::Usable() const { return interactable && isActiveAndEnabled(); }

// Finds handlers by a cross-cast, since PointerHandler does not derive from Component.
template <class F>
void DemoButton::Tell(F&& f) {
  if (!Usable()) return;
  for (engine::Component* c : gameObject()->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled()) f(*h);
}

void DemoButton::Click() {
  if (Usable() && onClick) onClick();
}

void DemoButton::PointerDown() {
  Tell([](PointerHandler& h) { h.OnPointerDown(); });
}
void DemoButton::PointerUp() {
  Tell([](PointerHandler& h) { h.OnPointerUp(); });
}
// Ends a press still held on this button, so the stored pointer cannot dangle.
void DemoButton::OnDestroy() { DemoScreenUi::Forget(this); }

void DemoButton::PointerExit() {
  Tell([](PointerHandler& h) { h.OnPointerExit(); });
}

}  // namespace demo
