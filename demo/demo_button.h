#pragma once
// A minimal on-screen button for the demo's menus until the shared UI toolkit lands: a click
// callback, an interactable flag, and pointer notices passed on to PointerHandler components on
// the same object. Clicks and presses reach it from the pointer (the window) or the bot.
#include <functional>

#include "engine/core/component.h"

namespace demo {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerExit() {}
};

class DemoButton : public engine::Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;

  // Nothing happens on a button that is hidden, disabled or not interactable.
  void Click();
  void PointerDown();
  void PointerUp();
  void PointerExit();
  void OnDestroy() override;

 private:
  bool Usable() const;
  template <class F>
  void Tell(F&& f);
};

}  // namespace demo
