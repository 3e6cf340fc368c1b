#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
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
  std::vector<Handler*> handlers;
  for (Component* c : target->components())
    if (!c->destroyed() && c->enabled())
      if (Handler* h = dynamic_cast<Handler*>(c)) handlers.push_back(h);
  for (Handler* h : handlers) call(*h);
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

void FindCanvases(SceneObject* o, std::vector<SceneObject*>& out) {
  if (o->GetComponent<Canvas>()) {
    out.push_back(o);
    return;  // a canvas inside it draws with it
  }
  for (Transform* child : o->transform()->children()) FindCanvases(child->gameObject(), out);
}

bool IsUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

}  // namespace

EventSystem* EventSystem::current() {
  Scene* scene = Engine::Instance().activeScene();
  return scene ? scene->GetSystem<EventSystem>() : nullptr;
}

SceneObject* EventSystem::Raycast(Vec2 screen) const {
  std::vector<SceneObject*>& canvases = canvases_;
  canvases.clear();
  for (SceneObject* root : scene_.roots()) FindCanvases(root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  Vec2 size = ScreenSize();
  SceneObject* front = nullptr;
  for (SceneObject* canvas : canvases) Walk(canvas, screen, size, front);
  return front;
}

void EventSystem::PointerDown(Vec2 screen) {
  if (down_) PointerUp(data_.position);
  down_ = true;
  data_ = PointerEventData{.position = screen, .pressPosition = screen};
  data_.hit = Raycast(screen);
  if (!data_.hit) {
    stick_ = scene_.FindObjectOfType<VirtualJoystick>();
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
  if (!down_) return;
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
  if (pressed && pressTarget_ == pressed && !data_.dragging && IsUnder(Raycast(screen), pressed))
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  EndGesture();
}

void EventSystem::Tap(Vec2 screen) {
  PointerDown(screen);
  PointerUp(screen);
}

void EventSystem::EndGesture() {
  down_ = false;
  pressTarget_ = dragTarget_ = nullptr;
  stick_ = nullptr;
  data_.hit = nullptr;
  data_.dragging = false;
}

void EventSystem::OnObjectDestroyed(SceneObject* object) {
  if (data_.hit == object) data_.hit = nullptr;
  if (pressTarget_ == object) pressTarget_ = nullptr;
  if (dragTarget_ == object) dragTarget_ = nullptr;
  if (stick_ && stick_->gameObject() == object) stick_ = nullptr;
}

}  // namespace engine
