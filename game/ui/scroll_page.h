#pragma once
// Pages a horizontal scroll view: the content's active direct children are its pages, at evenly
// spaced normalised positions. Released after a drag, it snaps to the nearest page (the lower one
// on a tie), tells OnPageChanged when that page differs from the last one, and glides there.
// On the scroll view's own object; starts working 0.1 s after its first frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class ScrollRect;
}

namespace game {

class ScrollPage : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::ScrollRect* rect = nullptr;
  std::vector<float> pages;
  float smooting = 4;          // glide speed factor
  float targethorizontal = 0;  // normalised position glided to
  engine::InlineFunction<void(int pageCount, int pageIndex)> OnPageChanged;

  void Start() override;
  void Update() override;
  void UpdatePages();
  // The snap that ends a drag.
  void Snap();
  int currentPage() const { return currentPageIndex; }

  void OnBeginDrag(const engine::PointerEventData& data) override { isDrag = true; }
  void OnEndDrag(const engine::PointerEventData& data) override { Snap(); }

 private:
  int currentPageIndex = -1;
  bool isDrag = false;
  float startime = 0;
  float delay = 0.1f;
};

}  // namespace game
