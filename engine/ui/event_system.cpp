#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const SceneObject& o) {
  for (Component* c : o.components())
    if (!c->destroyed() && c->enabled() && dynamic_cast<Handler*>(c)) return true;
  return false;
}

// The nearest object from O up that handles Handler.
template <class Handler>
SceneObject* HandlerAbove(SceneObject* o) {
  for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (HasHandler<Handler>(*t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class Handler, class Call>
void Send(SceneObject* target, Call call) {
  if (!target) return;
  // Listed first: a handler may add components to the object.
  constexpr int kMost = 8;
  std::array<Handler*, kMost> handlers;
  int n = 0;
  for (Component* c : target->components())
    if (!c->destroyed() && c->enabled())
      if (Handler* h = dynamic_cast<Handler*>(c); h && n < kMost) handlers[size_t(n++)] = h;
  for (int i = 0; i < n; ++i) call(*handlers[size_t(i)]);
}

bool IsHit(const SceneObject& o, Vec2 screen, Vec2 size) {
  const Graphic* g = o.GetComponent<Graphic>();
  return g && g->enabled() && g->raycastTarget && WidgetScreenRect(o, size).Contains(screen);
}

// Depth first in drawing order; every later hit is in front of the earlier ones.
void Walk(SceneObject* o, Vec2 screen, Vec2 size, SceneObject*& front) {
  if (!o->activeInHierarchy()) return;
  if (o->GetComponent<RectMask>() && !WidgetScreenRect(*o, size).Contains(screen)) return;
  if (IsHit(*o, screen, size)) front = o;
  for (Transform* child : o->transform()->children()) Walk(child->gameObject(), screen, size, front);
}

// A canvas inside another one draws (and is hit) with it.
bool Nested(const Canvas* canvas) {
  const Transform* parent = canvas->transform()->parent();
  return parent && CanvasOf(*parent->gameObject());
}

bool IsUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
  // Room for the usual few canvases: a press in play allocates nothing.
  canvases_.reserve(8);
  drawOrder_.reserve(8);
}

EventSystem* EventSystem::current() {
  Scene* scene = Engine::Instance().activeScene();
  return scene ? scene->GetSystem<EventSystem>() : nullptr;
}

SceneObject* EventSystem::Raycast(Vec2 screen) const {
  drawOrder_.clear();
  for (Canvas* canvas : canvases_)
    if (!Nested(canvas)) drawOrder_.push_back(canvas->gameObject());
  // By sorting order, keeping the order they came in otherwise; an insertion sort, since
  // std::stable_sort takes a buffer from the heap and there are only a few canvases.
  auto order = [](SceneObject* o) { return o->GetComponent<Canvas>()->sortingOrder; };
  for (size_t i = 1; i < drawOrder_.size(); ++i)
    for (size_t j = i; j > 0 && order(drawOrder_[j - 1]) > order(drawOrder_[j]); --j)
      std::swap(drawOrder_[j - 1], drawOrder_[j]);
  Vec2 size = ScreenSize();
  SceneObject* front = nullptr;
  for (SceneObject* canvas : drawOrder_) Walk(canvas, screen, size, front);
  return front;
}

void EventSystem::PointerDown(Vec2 screen) {
  if (down_) PointerUp(data_.position);
  down_ = true;
  data_ = PointerEventData{.position = screen, .pressPosition = screen};
  if (Guarded(screen)) {
    swallowing_ = true;
    return;
  }
  data_.hit = Raycast(screen);
  if (!data_.hit) {
    stick_ = scene_.FindObjectOfType<VirtualJoystick>();
    if (stick_ && !stick_->isActiveAndEnabled()) stick_ = nullptr;  // a switched-off stick is not there
    if (stick_) stick_->Press(screen);
    return;
  }
  Send<IPointerDownHandler>(HandlerAbove<IPointerDownHandler>(data_.hit),
                            [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  pressTarget_ = HandlerAbove<IPointerClickHandler>(data_.hit);
  if (!pressTarget_) pressTarget_ = HandlerAbove<IPointerUpHandler>(data_.hit);
  dragTarget_ = HandlerAbove<IDragHandler>(data_.hit);
}

void EventSystem::PointerMove(Vec2 screen) {
  if (!down_ || swallowing_) return;
  data_.delta = screen - data_.position;
  data_.position = screen;
  if (stick_) {
    stick_->Drag(screen);
    return;
  }
  if (!dragTarget_) return;
  if (!data_.dragging) {
    if (glm::length(screen - data_.pressPosition) < dragThreshold) return;
    data_.dragging = true;
    Send<IBeginDragHandler>(dragTarget_, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  if (dragTarget_) Send<IDragHandler>(dragTarget_, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 screen) {
  if (!down_) return;
  data_.delta = screen - data_.position;
  data_.position = screen;
  if (swallowing_) {
    EndGesture();
    return;
  }
  if (stick_) {
    stick_->Release();
    EndGesture();
    return;
  }
  SceneObject* pressed = pressTarget_;
  Send<IPointerUpHandler>(HandlerAbove<IPointerUpHandler>(data_.hit),
                          [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  if (data_.dragging && dragTarget_)
    Send<IEndDragHandler>(dragTarget_, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // A click needs the release over the pressed widget (or something inside it).
  if (pressed && pressTarget_ == pressed && !data_.dragging && IsUnder(Raycast(screen), pressed)) {
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    GuardAfterClick(pressed, screen);
  }
  EndGesture();
}

void EventSystem::GuardAfterClick(SceneObject* pressed, Vec2 screen) {
  SceneObject* now = Raycast(screen);
  if (IsUnder(now, pressed)) return;  // the same widget is still there
  guardAt_ = screen;
  guardUntil_ = Time::unscaledTime() + doubleTapSeconds;
  revealed_ = now;
}

bool EventSystem::Guarded(Vec2 screen) const {
  return Time::unscaledTime() <= guardUntil_ && glm::length(screen - guardAt_) <= doubleTapPixels &&
         Raycast(screen) == revealed_;
}

void EventSystem::Tap(Vec2 screen) {
  PointerDown(screen);
  PointerUp(screen);
}

void EventSystem::EndGesture() {
  down_ = false;
  pressTarget_ = dragTarget_ = nullptr;
  stick_ = nullptr;
  swallowing_ = false;
  data_.hit = nullptr;
  data_.dragging = false;
}

void EventSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void EventSystem::OnObjectDestroyed(SceneObject* object) {
  std::erase_if(canvases_, [object](Canvas* c) { return c->gameObject() == object; });
  if (data_.hit == object) data_.hit = nullptr;
  if (pressTarget_ == object) pressTarget_ = nullptr;
  if (revealed_ == object) guardUntil_ = -1;
  if (dragTarget_ == object) dragTarget_ = nullptr;
  if (stick_ && stick_->gameObject() == object) stick_ = nullptr;
}

}  // namespace engine
