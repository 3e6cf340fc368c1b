/*
 * Turns pointer presses, moves and releases into handler calls on widgets or input for the
 * joystick. PointerDown claims a free gesture slot and fixes its targets; PointerMove and
 * PointerUp then work from that slot, so a drag keeps its target wherever the finger goes. Raycast
 * orders the outermost canvases and walks them in drawing order, the last hit winning. Handlers
 * may destroy objects, so OnObjectDestroyed clears the slots' pointers, and code that has just
 * called handlers tests its targets again.
 */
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
  // At most kMost components are called, in component order; matches beyond that are skipped. The
  // fixed array keeps a press off the heap.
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
  // A point outside the mask rules out the whole subtree, so children that stick out of it cannot
  // be hit there.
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
  const Scene::ReadPass pass(scene_);  // every widget is laid out once, not once per widget below it
  drawOrder_.clear();
  for (Canvas* canvas : canvases_)
    if (!Nested(canvas)) drawOrder_.push_back(canvas->gameObject());
  // By sorting order, keeping the order they came in otherwise; an insertion sort, since
  // std::stable_sort takes a buffer from the heap and there are only a few canvases.
  auto order = [](SceneObject* o) { return o->GetComponent<Canvas>()->sortingOrder; };
  // The strict comparison stops at equals, which keeps their order. Sorting orders 0, 5, 0 become
  // 0, 0, 5: the last canvas passes the 5, then stays behind the first 0.
  for (size_t i = 1; i < drawOrder_.size(); ++i)
    for (size_t j = i; j > 0 && order(drawOrder_[j - 1]) > order(drawOrder_[j]); --j)
      std::swap(drawOrder_[j - 1], drawOrder_[j]);
  Vec2 size = ScreenSize();
  SceneObject* front = nullptr;
  for (SceneObject* canvas : drawOrder_) Walk(canvas, screen, size, front);
  return front;
}

// Given kNoPointer this finds a free slot, since free slots carry that id. Callers therefore rule
// out kNoPointer before looking up a pointer's own gesture.
EventSystem::Gesture* EventSystem::GestureOf(int pointer) {
  for (Gesture& g : gestures_)
    if (g.pointer == pointer) return &g;
  return nullptr;
}

bool EventSystem::StickTaken() const {
  return std::any_of(gestures_.begin(), gestures_.end(), [](const Gesture& g) { return g.stick; });
}

bool EventSystem::pointerDown() const {
  return std::any_of(gestures_.begin(), gestures_.end(), [](const Gesture& g) { return g.pointer != kNoPointer; });
}

bool EventSystem::steering() const { return StickTaken(); }

bool EventSystem::swallowing() const {
  return std::any_of(gestures_.begin(), gestures_.end(), [](const Gesture& g) { return g.swallowing; });
}

void EventSystem::PointerDown(Vec2 screen, int pointer) {
  if (pointer == kNoPointer) return;
  // The missing release is played at the last known position, so its handlers are still called. It
  // also frees a slot, so this press finds one even when all were taken.
  if (Gesture* old = GestureOf(pointer)) PointerUp(old->data.position, pointer);
  Gesture* g = GestureOf(kNoPointer);
  if (!g) return;  // every slot has a finger
  *g = Gesture{.pointer = pointer, .data = PointerEventData{.position = screen, .pressPosition = screen}};
  // Checked before any handler hears of the press. The slot stays occupied, so the moves and the
  // release of this tap are swallowed too.
  if (Guarded(screen)) {
    g->swallowing = true;
    return;
  }
  g->data.hit = Raycast(screen);
  if (!g->data.hit) {
    if (StickTaken()) return;  // another finger steers; this one goes nowhere
    g->stick = scene_.FindObjectOfType<VirtualJoystick>();
    if (g->stick && !g->stick->isActiveAndEnabled()) g->stick = nullptr;  // a switched-off stick is not there
    if (g->stick) g->stick->Press(screen);
    return;
  }
  Send<IPointerDownHandler>(HandlerAbove<IPointerDownHandler>(g->data.hit),
                            [&](IPointerDownHandler& h) { h.OnPointerDown(g->data); });
  // If a down handler destroyed the hit object, data.hit is null by now; HandlerAbove accepts that
  // and leaves the gesture without targets.
  g->pressTarget = HandlerAbove<IPointerClickHandler>(g->data.hit);
  // With an up handler standing in, the click reaches nobody, but GuardAfterClick still runs.
  if (!g->pressTarget) g->pressTarget = HandlerAbove<IPointerUpHandler>(g->data.hit);
  g->dragTarget = HandlerAbove<IDragHandler>(g->data.hit);
}

void EventSystem::PointerMove(Vec2 screen, int pointer) {
  Gesture* g = pointer == kNoPointer ? nullptr : GestureOf(pointer);
  if (!g || g->swallowing) return;
  PointerEventData& data = g->data;
  data.delta = screen - data.position;
  data.position = screen;
  if (g->stick) {
    g->stick->Drag(screen);
    return;
  }
  if (!g->dragTarget) return;
  if (!data.dragging) {
    // Measured from the press, not from the last move, so slow drags count: at a threshold of 10,
    // moves of 4 pixels along a line reach 4, 8, then 12, and the third starts the drag. Coming
    // back later does not undo it.
    if (glm::length(screen - data.pressPosition) < dragThreshold) return;
    data.dragging = true;
    Send<IBeginDragHandler>(g->dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Tested again because OnBeginDrag may have destroyed the target. The move that starts a drag
  // also sends the first OnDrag.
  if (g->dragTarget) Send<IDragHandler>(g->dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(Vec2 screen, int pointer) {
  Gesture* g = pointer == kNoPointer ? nullptr : GestureOf(pointer);
  if (!g) return;
  g->data.delta = screen - g->data.position;
  g->data.position = screen;
  if (g->swallowing) {
    *g = Gesture{};
    return;
  }
  if (g->stick) {
    g->stick->Release();
    *g = Gesture{};
    return;
  }
  // Remembered so the click test can tell whether the handlers called next destroyed the target:
  // OnObjectDestroyed clears pressTarget, and the two then differ.
  SceneObject* pressed = g->pressTarget;
  // Goes to the handler above the object that was pressed, wherever the pointer is released.
  Send<IPointerUpHandler>(HandlerAbove<IPointerUpHandler>(g->data.hit),
                          [&](IPointerUpHandler& h) { h.OnPointerUp(g->data); });
  if (g->data.dragging && g->dragTarget)
    Send<IEndDragHandler>(g->dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(g->data); });
  // A click needs the release over the pressed widget (or something inside it).
  if (pressed && g->pressTarget == pressed && !g->data.dragging && IsUnder(Raycast(screen), pressed)) {
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(g->data); });
    GuardAfterClick(pressed, screen);
  }
  *g = Gesture{};
}

// The click may have destroyed PRESSED, so it is only compared as an address here, never read
// through.
void EventSystem::GuardAfterClick(SceneObject* pressed, Vec2 screen) {
  SceneObject* now = Raycast(screen);
  if (IsUnder(now, pressed)) return;  // the same widget is still there
  // Open ground is remembered as well: revealed_ is then null, and a second tap there does not
  // grab the stick.
  guardAt_ = screen;
  guardUntil_ = Time::unscaledTime() + doubleTapSeconds;
  revealed_ = now;
}

// With the default limits, a press 0.2 s later and 30 pixels away is swallowed if it hits the
// object remembered in revealed_; a button shown there since is a different object and takes it.
// The raycast comes last, so an ordinary press rarely pays for it.
bool EventSystem::Guarded(Vec2 screen) const {
  return Time::unscaledTime() <= guardUntil_ && glm::length(screen - guardAt_) <= doubleTapPixels &&
         Raycast(screen) == revealed_;
}

void EventSystem::Tap(Vec2 screen, int pointer) {
  PointerDown(screen, pointer);
  PointerUp(screen, pointer);
}

// A canvas already listed keeps its place. One switched off and on again joins at the end, so it
// comes in front of others with the same sortingOrder.
void EventSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void EventSystem::OnObjectDestroyed(SceneObject* object) {
  std::erase_if(canvases_, [object](Canvas* c) { return c->gameObject() == object; });
  // Ends the guard, as revealed_ now holds a dead object's address, which a new object could be
  // given.
  if (revealed_ == object) guardUntil_ = -1;
  // Only the targets are cleared. The slot keeps its pointer id until the finger lifts, so the
  // rest of the gesture goes nowhere instead of starting afresh.
  for (Gesture& g : gestures_) {
    if (g.data.hit == object) g.data.hit = nullptr;
    if (g.pressTarget == object) g.pressTarget = nullptr;
    if (g.dragTarget == object) g.dragTarget = nullptr;
    if (g.stick && g.stick->gameObject() == object) g.stick = nullptr;
  }
}

}  // namespace engine
