#pragma once
// What a component implements to hear the pointer. The event system sends each notice to the
// nearest object, from the one under the pointer up through its parents, that has an enabled
// component implementing it, and to every such component on that object.
#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  Vec2 position{0};            // screen pixels, from the lower-left corner
  Vec2 pressPosition{0};       // where the press began
  Vec2 delta{0};               // movement since the last notice
  SceneObject* hit = nullptr;  // the front-most widget under the pointer when pressed
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A press and a release on the same object without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
