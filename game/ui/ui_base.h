#pragma once
// The base of every panel, and the panel protocol: UIManager calls Initialize once when it attaches
// the panel to its object, then Show(args) on every showing; Close hides it. `args` is absent or
// holds [0] the bool isTip of the guided shop visit; other panels ignore it.
//
// Initialize binds the panel's members by child name: the fields registered for the panel's class
// in ComponentRegistry (under its panel key, the class name) each get the like-named descendant's
// transform, scene object or component (added when missing); a member without such a descendant is
// left as it was. Derived panels call UIBase::Initialize first, then wire their own buttons.
#include <string_view>

#include "engine/core/component.h"
#include "game/core/event_params.h"

namespace game {

class UIBase : public engine::Component {
 public:
  virtual void Initialize();
  virtual void Show(const EventParams& args) {}
  virtual void Close() {}

  // The class name the panel was made under; set by UIManager before Initialize.
  std::string_view panelKey() const { return panelKey_; }
  void SetPanelKey(std::string_view key) { panelKey_ = key; }

 private:
  std::string_view panelKey_;  // points into the registry entry, which lives for the program
};

}  // namespace game
