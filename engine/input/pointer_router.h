#pragma once
// Decides where a pointer (mouse or finger) goes in a scene whose buttons are not engine/ui widgets
// (the driving demo's screen buttons plug in here); scenes with an event system get the pointer
// from SendPointer instead. Pressed on a widget, the whole gesture belongs to the UI; pressed
// anywhere else, the virtual stick is placed under the finger and the drags that follow steer it.
// Screen points are pixels from the lower-left corner of the view.
//
// Several fingers: each is named by an id. One gesture belongs to the UI and one to the stick at a
// time, so the first finger off the widgets holds the stick while another presses a button; a
// finger that finds its part taken is ignored until it lifts. The calls without an id are pointer 0
// (the mouse).
#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_input.h"

namespace engine {

class VirtualJoystick;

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
  void Down(int pointer, Vec2 screen, VirtualJoystick* stick);
  void Drag(int pointer, Vec2 screen, VirtualJoystick* stick);
  void Up(int pointer, Vec2 screen, VirtualJoystick* stick);
  void Down(Vec2 screen, VirtualJoystick* stick) { Down(0, screen, stick); }
  void Drag(Vec2 screen, VirtualJoystick* stick) { Drag(0, screen, stick); }
  void Up(Vec2 screen, VirtualJoystick* stick) { Up(0, screen, stick); }
  // What the pointer's current gesture drives.
  Owner owner(int pointer = 0) const;

 private:
  static constexpr int kNoPointer = -1;
  HitTest hitTest_;
  UiHandler ui_;
  int uiPointer_ = kNoPointer;
  int stickPointer_ = kNoPointer;
};

}  // namespace engine
