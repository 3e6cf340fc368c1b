/*
 * Turns pointer positions into button presses and widget places into pixel rectangles. Install
 * hands both jobs to the engine as callbacks. Down then picks a button and stores it in one shared
 * press record; Drag and Up act on that record instead of searching again, and Forget clears it
 * when the button is destroyed. Drawing and hit testing resolve the same DemoRect against the
 * current screen size, so they agree after a resize.
 */
#include "demo/demo_screen_ui.h"

#include <vector>

#include "demo/demo_button.h"
#include "demo/demo_rect.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/screen.h"
#include "engine/render/ui_renderer.h"

namespace demo {
namespace {

// The button is null between presses and during a press that began on no button.
struct Press {
  DemoButton* button = nullptr;
  bool left = false;  // the finger slid off; the exit has been told
};

Press& CurrentPress() {
  static Press press;
  return press;
}

// Walks up from `o` to the nearest DemoRect. When one is found, `own` tells whether it sits on `o`
// itself, as the first step to a parent clears it.
const DemoRect* RectOf(const engine::SceneObject* o, bool& own) {
  own = true;
  for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr, own = false)
    if (auto* r = o->GetComponent<DemoRect>()) return r;
  return nullptr;
}

bool Inside(const DemoRect& r, engine::Vec2 p) {
  engine::Vec2 min, max;
  r.place.Resolve(engine::Screen::width(), engine::Screen::height(), min, max);
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// An inactive object hides its whole subtree from the search, while a disabled button still has
// its children searched. Parents are listed before their children.
void Collect(engine::SceneObject& o, std::vector<DemoButton*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.GetComponent<DemoButton>(); b && b->interactable && b->isActiveAndEnabled()) out.push_back(b);
  for (engine::Transform* child : o.transform()->children()) Collect(*child->gameObject(), out);
}

DemoButton* Pressed() { return CurrentPress().button; }

}  // namespace

DemoButton* DemoScreenUi::ButtonAt(engine::Vec2 screen) {
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  if (!scene) return nullptr;
  std::vector<DemoButton*> buttons;
  for (engine::SceneObject* root : scene->roots()) Collect(*root, buttons);
  // With orders 5, 2, 5 under the point, in scene order, the third button wins: 2 loses to 5, then
  // the equal 5 replaces it.
  DemoButton* best = nullptr;
  int bestOrder = 0;
  for (DemoButton* b : buttons) {
    bool own = false;
    const DemoRect* r = RectOf(b->gameObject(), own);
    // Later in the scene is in front among equal orders, as the renderer draws them.
    if (r && Inside(*r, screen) && (!best || r->place.order >= bestOrder)) {
      best = b;
      bestOrder = r->place.order;
    }
  }
  return best;
}

void DemoScreenUi::Forget(const DemoButton* button) {
  if (CurrentPress().button == button) CurrentPress() = {};
}

void DemoScreenUi::Down(engine::Vec2 screen) {
  DemoButton* b = ButtonAt(screen);
  CurrentPress() = {b, false};
  if (b) b->PointerDown();
}

void DemoScreenUi::Drag(engine::Vec2 screen) {
  DemoButton* b = Pressed();
  // Once the exit has been told, later moves are ignored, even if the finger slides back on.
  if (!b || CurrentPress().left) return;
  bool own = false;
  const DemoRect* r = RectOf(b->gameObject(), own);
  if (r && Inside(*r, screen)) return;
  CurrentPress().left = true;
  b->PointerExit();
}

void DemoScreenUi::Up(engine::Vec2 screen) {
  DemoButton* b = Pressed();
  // The record is emptied before the callbacks run, so code called from a click finds no press in
  // progress.
  CurrentPress() = {};
  if (!b) return;
  b->PointerUp();
  bool own = false;
  const DemoRect* r = RectOf(b->gameObject(), own);
  // `left` is not consulted here: a finger that slid off and came back before lifting still
  // clicks.
  if (r && Inside(*r, screen)) b->Click();
}

void DemoScreenUi::Install() {
  // Orders are doubled to leave a slot for labels: a button of order 1 draws its picture at 2 and
  // its label at 3, still behind order 2, which starts at 4.
  engine::UiRenderer::SetScreenRectResolver([](const engine::Component& widget, engine::UiRect& rect) {
    bool own = false;
    const DemoRect* r = RectOf(widget.gameObject(), own);
    if (!r) return false;
    r->place.Resolve(engine::Screen::width(), engine::Screen::height(), rect.min, rect.max);
    // A label sits in front of the picture of the widget it belongs to.
    rect.order = r->place.order * 2 + (own ? 0 : 1);
    return true;
  });
  engine::PointerRouter::Instance().SetUi([](engine::Vec2 p) { return ButtonAt(p) != nullptr; },
                                          [](engine::PointerPhase phase, engine::Vec2 p) {
                                            if (phase == engine::PointerPhase::Down) Down(p);
                                            if (phase == engine::PointerPhase::Move) Drag(p);
                                            if (phase == engine::PointerPhase::Up) Up(p);
                                          });
}

}  // namespace demo
