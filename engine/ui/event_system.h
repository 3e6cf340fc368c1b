#pragma once
// Routes the pointers (the mouse, each finger) of the active scene. A press goes first to the front-most
// UI widget under it: among every canvas's objects that are active, carry an enabled Graphic with
// raycastTarget and contain the point (inside every RectMask above them), the one drawn last
// (later canvas, later sibling, child after parent). Only a press that hits no widget reaches the
// virtual joystick, so a tap on a button never also steers. A press, moves and a release make up
// one gesture; moving farther than dragThreshold pixels from the press starts a drag, and a
// release without a drag on the pressed widget is a click.
//
// Each pointer id has a gesture of its own, so a second finger taps a button while the first holds
// the stick. Only one gesture holds the stick: a second finger on open ground goes nowhere. A
// press on a pointer whose release was lost ends its old gesture first.
//
// A click that changes what lies under the pointer (its panel closed, or another opened over it)
// ends the gesture there: a second tap of it (a double tap, within doubleTapSeconds and
// doubleTapPixels) that would land on what the click revealed is swallowed whole. Something new
// at that place since (a button shown there) takes its press as usual.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Canvas;
class VirtualJoystick;

class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene);

  // The active scene's event system (made on first use); nullptr without an active scene.
  static EventSystem* current();

  float dragThreshold = 10;  // pixels
  float doubleTapSeconds = 0.35f;  // unscaled: a paused game is tapped like any other
  float doubleTapPixels = 48;

  // Fingers down at once beyond this many are ignored until one lifts.
  static constexpr int kMaxPointers = 10;

  // Screen pixels from the lower-left corner; POINTER names the mouse (0) or a finger.
  void PointerDown(Vec2 screen, int pointer = 0);
  void PointerMove(Vec2 screen, int pointer = 0);
  void PointerUp(Vec2 screen, int pointer = 0);
  // A press and release at one point: what a tap on a touch screen is.
  void Tap(Vec2 screen, int pointer = 0);

  // The front-most widget under SCREEN, or nullptr.
  SceneObject* Raycast(Vec2 screen) const;
  // Some pointer is down.
  bool pointerDown() const;
  // Some gesture went to the joystick rather than to a widget.
  bool steering() const;
  // Some gesture is the second tap of one that changed the screen, and goes nowhere.
  bool swallowing() const;

  void OnObjectDestroyed(SceneObject* object) override;
  // Canvases tell it when they come and go.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

 private:
  static constexpr int kNoPointer = -1;
  // One pointer's press, moves and release.
  struct Gesture {
    int pointer = kNoPointer;  // kNoPointer: a free slot
    PointerEventData data;
    SceneObject* pressTarget = nullptr;  // hears the release and the click
    SceneObject* dragTarget = nullptr;   // hears the drag
    VirtualJoystick* stick = nullptr;
    bool swallowing = false;
  };
  Gesture* GestureOf(int pointer);
  bool StickTaken() const;
  // After a click on PRESSED at SCREEN: a screen changed under the finger keeps its second tap.
  void GuardAfterClick(SceneObject* pressed, Vec2 screen);
  bool Guarded(Vec2 screen) const;
  Scene& scene_;
  std::array<Gesture, kMaxPointers> gestures_{};
  Vec2 guardAt_{0};
  SceneObject* revealed_ = nullptr;              // what the click left under the finger (nullptr: the stick)
  float guardUntil_ = -1;                        // unscaled time
  std::vector<Canvas*> canvases_;                // enabled and active, in the order they came
  mutable std::vector<SceneObject*> drawOrder_;  // scratch of Raycast
};

}  // namespace engine
