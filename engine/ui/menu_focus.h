#pragma once
// Menus without a pointer: keys and a pad's buttons move a focus among the widgets a tap could
// reach now (active, interactable, and not covered by a panel above them), and press the focused
// one as a tap would. The first key shows the focus on the largest of them (the main action of a
// panel); Next / Previous walk them in screen order (rows top to bottom, each left to right), the
// four directions go to the nearest one that way. On a slider Left / Right move its value a tenth
// of its range. Cancel presses the reachable button marked `cancels` (a panel's close or back).
//
// While the play field lies open (nothing under the screen's middle takes a press and a stick is
// there), the directions are the stick's, not the menus'. A pointer press hides the focus ring.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

class FocusRing;
class Selectable;

enum class MenuKey { Up, Down, Left, Right, Next, Previous, Submit, Cancel };

class MenuFocus : public SceneSystem {
 public:
  explicit MenuFocus(Scene& scene) : scene_(scene) {}

  // The active scene's (made on first use); nullptr without an active scene.
  static MenuFocus* current();

  // True when a menu took KEY; false leaves it to the game (the stick, the pause).
  bool Press(MenuKey key);

  // The focused widget, or nullptr; it is shown by a ring while `ringShown`.
  Selectable* focused() const { return focused_; }
  bool ringShown() const { return ringShown_; }
  // What keys can reach now, in screen order.
  std::vector<Selectable*> Reachable() const;

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(SceneObject* object) override;

 private:
  bool PlayFieldOpen() const;
  bool Reaches(const Selectable& widget) const;
  Selectable* Toward(const std::vector<Selectable*>& widgets, Vec2 direction) const;
  void Focus(Selectable* widget);
  void PressFocused();

  Scene& scene_;
  Selectable* focused_ = nullptr;
  FocusRing* ring_ = nullptr;
  bool ringShown_ = false;
};

// A menu key from the keyboard or a pad, as the platforms hand it in: through the input seam (so a
// replay sees it) to the active scene's focus. True when a menu took it.
bool PressMenuKey(MenuKey key);

}  // namespace engine
