#pragma once
// The tutorial overlay of the very first run: a hint invites the player to steer. The first touch
// of the stick, or a tap on the hint, hides the hint; 5 s later the spawners start and the overlay
// closes. Children looked up by name: lead (the hint; it and its first child take the tap), Panel.
#include <string_view>

#include "engine/ui/pointer_handlers.h"
#include "game/ui/ui_base.h"

namespace engine {
class SceneObject;
class VirtualJoystick;
}  // namespace engine

namespace game {

class UILead : public UIBase, public engine::IPointerDownHandler {
 public:
  static constexpr std::string_view kPanelKey = "UILead";

  engine::SceneObject* lead = nullptr;
  engine::SceneObject* Panel = nullptr;
  bool isClick = false;                            // the overlay has started to finish
  engine::VirtualJoystick* eTCJoystick = nullptr;  // the scene's "Joystick", found on every show

  void Show(const EventParams& args) override;
  void Close() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  void Finish();
};

}  // namespace game
