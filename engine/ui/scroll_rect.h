#pragma once
// A scroll view: the content moves inside the viewport (which clips it) as the player drags.
// Horizontal scrolling only; the normalised horizontal position is 0 with the content's left edge
// at the viewport's left, 1 with its right edge at the viewport's right. Other components on the
// same object hear the drag's begin and end (IBeginDragHandler / IEndDragHandler).
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // the object's own rectangle when unset
  bool horizontal = true;

  float horizontalNormalizedPosition() const;
  // Clamped to 0..1; nothing moves when the content is no wider than the viewport.
  void SetHorizontalNormalizedPosition(float value);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 private:
  RectTransform* view() const;
  bool dragging_ = false;
};

}  // namespace engine
