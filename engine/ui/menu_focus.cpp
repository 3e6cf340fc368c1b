/*
 * Moves a focus over the widgets by key and presses the focused one through the event system.
 * Press gathers the reachable widgets anew and looks for focused_ among them before moving from
 * it, since panels may have opened or closed between keys. Reachability uses the same Raycast as
 * pointers do, so keys and taps agree on what is covered. Focus shows the ring and OnPhase hides
 * it; while it is hidden, a key other than Cancel brings it back instead of acting.
 */
#include "engine/ui/menu_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_seam.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

constexpr float kSameRowPixels = 12;  // centres this close in height read as one row

Rect RectOf(const Selectable& widget) { return WidgetScreenRect(*widget.gameObject(), ScreenSize()); }
Vec2 CentreOf(const Selectable& widget) { return RectOf(widget).center(); }

bool IsUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// Screen pixels run up from the lower-left corner: a higher row has the larger y.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
  const Vec2 p = CentreOf(*a), q = CentreOf(*b);
  if (std::abs(p.y - q.y) > kSameRowPixels) return p.y > q.y;
  return p.x < q.x;
}

}  // namespace

bool PressMenuKey(MenuKey key) {
  if (!InputSeam::PassMenuKey(uint8_t(key))) return false;  // a replay drives
  MenuFocus* focus = MenuFocus::current();
  return focus && focus->Press(key);
}

MenuFocus* MenuFocus::current() {
  Scene* scene = Engine::Instance().activeScene();
  return scene ? scene->GetSystem<MenuFocus>() : nullptr;
}

bool MenuFocus::Reaches(const Selectable& widget) const {
  if (!widget.IsInteractable()) return false;
  const Rect r = RectOf(widget);
  if (r.width <= 0 || r.height <= 0) return false;
  EventSystem* events = scene_.GetSystem<EventSystem>();
  // A label or icon inside the widget may be the front-most hit, so a hit on a descendant counts.
  // Only the centre is tested, because that is where PressFocused taps.
  return IsUnder(events->Raycast(r.center()), widget.gameObject());
}

std::vector<Selectable*> MenuFocus::Reachable() const {
  std::vector<Selectable*> all, reachable;
  for (SceneObject* root : scene_.roots()) root->GetComponentsInChildren(all);
  for (Selectable* s : all)
    if (Reaches(*s)) reachable.push_back(s);
  std::stable_sort(reachable.begin(), reachable.end(), ReadsBefore);
  return reachable;
}

bool MenuFocus::PlayFieldOpen() const {
  const auto* stick = scene_.FindObjectOfType<VirtualJoystick>();
  if (!stick || !stick->isActiveAndEnabled()) return false;
  return scene_.GetSystem<EventSystem>()->Raycast(ScreenSize() * 0.5f) == nullptr;
}

Selectable* MenuFocus::Toward(const std::vector<Selectable*>& widgets, Vec2 direction) const {
  const Vec2 from = CentreOf(*focused_);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* w : widgets) {
    if (w == focused_) continue;
    const Vec2 d = CentreOf(*w) - from;
    // The distance gained in the wanted direction; widgets level with the focus or behind it are
    // passed over. Going right, one at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30
    // = 120, so the first wins.
    const float along = glm::dot(d, direction);
    if (along <= 0) continue;
    // Off to the side counts double: the one straight that way wins over a nearer one aslant.
    const float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
    if (!best || score < bestScore) best = w, bestScore = score;
  }
  return best;
}

bool MenuFocus::Press(MenuKey key) {
  const bool direction = key == MenuKey::Up || key == MenuKey::Down || key == MenuKey::Left || key == MenuKey::Right;
  if (direction && PlayFieldOpen()) return false;
  const std::vector<Selectable*> widgets = Reachable();
  // Handled before the focus checks, so it works at once with no ring showing. The first marked
  // button in screen order is taken, and it must be focused first because PressFocused taps
  // focused_.
  if (key == MenuKey::Cancel) {
    for (Selectable* w : widgets)
      if (auto* button = dynamic_cast<Button*>(w); button && button->cancels) {
        Focus(w);
        PressFocused();
        return true;
      }
    return false;
  }
  if (widgets.empty()) return false;
  const bool lost = !focused_ || std::find(widgets.begin(), widgets.end(), focused_) == widgets.end();
  // A focus that is still reachable but hidden by a pointer press is shown again where it was, so
  // Submit never presses a widget the player cannot see marked.
  if (lost || !ringShown_) {
    // The first key only shows where the focus is: on the largest, a panel's main action.
    if (lost) {
      focused_ = *std::max_element(widgets.begin(), widgets.end(), [](const Selectable* a, const Selectable* b) {
        return RectOf(*a).width * RectOf(*a).height < RectOf(*b).width * RectOf(*b).height;
      });
    }
    Focus(focused_);
    return true;
  }
  auto* slider = dynamic_cast<Slider*>(focused_);
  switch (key) {
    case MenuKey::Submit:
      PressFocused();
      return true;
    case MenuKey::Next:
    case MenuKey::Previous: {
      // Wraps at both ends. Of three widgets, Next from index 2 gives (2 + 1) % 3 = 0, and
      // Previous from 0 gives (0 + 2) % 3 = 2; adding n - 1 avoids the remainder of a negative
      // number.
      const auto at = std::find(widgets.begin(), widgets.end(), focused_) - widgets.begin();
      const auto n = std::ptrdiff_t(widgets.size());
      Focus(widgets[size_t((at + (key == MenuKey::Next ? 1 : n - 1)) % n)]);
      return true;
    }
    case MenuKey::Left:
    case MenuKey::Right:
      // A focused slider keeps Left and Right for its value, so the focus leaves it by the other
      // keys.
      if (slider) {
        const float step = (slider->maxValue - slider->minValue) / 10;
        slider->SetValue(slider->value() + (key == MenuKey::Right ? step : -step));
        return true;
      }
      [[fallthrough]];
    default: {
      const Vec2 way = key == MenuKey::Up     ? Vec2(0, 1)
                       : key == MenuKey::Down ? Vec2(0, -1)
                       : key == MenuKey::Left ? Vec2(-1, 0)
                                              : Vec2(1, 0);
      // With nothing that way the focus stays, but the key still counts as taken and does not
      // reach the game.
      if (Selectable* next = Toward(widgets, way)) Focus(next);
      return true;
    }
  }
}

void MenuFocus::Focus(Selectable* widget) {
  focused_ = widget;
  ringShown_ = true;
  // Made on first use, and again if the ring's object was destroyed, since OnObjectDestroyed
  // clears ring_.
  if (!ring_) ring_ = scene_.CreateObject("FocusRing")->AddComponent<FocusRing>();
  ring_->target = widget;
  ring_->SetEnabled(true);
}

// As a tap in its middle would: the same press, release and click a finger gives.
void MenuFocus::PressFocused() {
  // Taps with pointer 0, so a gesture that pointer still has open is ended first.
  if (focused_) scene_.GetSystem<EventSystem>()->Tap(CentreOf(*focused_));
}

void MenuFocus::OnPhase(FramePhase phase) {
  if (phase != FramePhase::AfterRoutines || !ringShown_) return;
  const EventSystem* events = scene_.FindSystem<EventSystem>();
  const bool lost = focused_ && !Reaches(*focused_);
  // The tap from PressFocused is over within its own call, so it does not count as a pointer held
  // down. focused_ is kept, which lets the next key show the ring on the same widget if it can
  // still be reached.
  if ((events && events->pointerDown()) || lost) {
    ringShown_ = false;
    if (ring_) ring_->SetEnabled(false);
  }
}

void MenuFocus::OnObjectDestroyed(SceneObject* object) {
  if (focused_ && focused_->gameObject() == object) focused_ = nullptr;
  // Cleared before the line below, which would otherwise write to a ring that is being destroyed.
  if (ring_ && ring_->gameObject() == object) ring_ = nullptr;
  // The ring holds its own pointer to the widget and would go on reading it in Draw.
  if (ring_ && !focused_) ring_->target = nullptr;
}

}  // namespace engine
