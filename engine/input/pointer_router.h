#pragma once
// Decides where a pointer (mouse or finger) goes. Pressed on a widget, the whole gesture belongs to
// the UI; pressed anywhere else, the virtual stick is placed under the finger and the drags that
// follow steer it. Screen points are pixels from the lower-left corner of the view.
#include "engine/core/inline_function.h"
#include "engine/core/math.h"

namespace engine {

class VirtualJoystick;

enum class PointerPhase { Down, Drag, Up };

class PointerRouter {
 public:
  enum class Owner { None, Ui, Stick };

  // True when a widget that takes pointer events is under the point.
  using HitTest = InlineFunction<bool(Vec2)>;
  // Receives the gestures that began on a widget.
  using UiHandler = InlineFunction<void(PointerPhase, Vec2)>;

  // The UI toolkit's event system plugs in here; empty means no widget is ever hit.
  static PointerRouter& Instance();
  void SetUi(HitTest hitTest, UiHandler handler);

  // `stick` may be null (a scene without one): the press then goes nowhere.
  void Down(Vec2 screen, VirtualJoystick* stick);
  void Drag(Vec2 screen, VirtualJoystick* stick);
  void Up(Vec2 screen, VirtualJoystick* stick);
  Owner owner() const { return owner_; }

 private:
  HitTest hitTest_;
  UiHandler ui_;
  Owner owner_ = Owner::None;
};

}  // namespace engine
