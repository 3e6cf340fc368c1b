/*
 * Keeps the page positions in step with the content's active children and eases the scroll view
 * towards the chosen one. Update refreshes the pages before it moves; Snap picks the target, both
 * after a drag and when the page count changes.
 */
#include "game/ui/scroll_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

void ScrollPage::Start() {
  rect = GetComponent<engine::ScrollRect>();
  startime = engine::Time::time();
}

void ScrollPage::Update() {
  if (engine::Time::time() < startime + delay) return;
  UpdatePages();
  if (isDrag || pages.empty() || !rect) return;
  // Capped at 1 so that a long frame lands on the target instead of passing it.
  float t = std::min(engine::Time::deltaTime() * smooting, 1.f);
  float at = rect->horizontalNormalizedPosition();
  rect->SetHorizontalNormalizedPosition(at + (targethorizontal - at) * t);
}

void ScrollPage::UpdatePages() {
  if (!rect || !rect->content) return;
  int n = 0;
  for (engine::Transform* child : rect->content->transform()->children()) n += child->gameObject()->activeSelf();
  if (n == int(pages.size())) return;
  if (n > 0) {
    pages.clear();
    // Three pages lie at 0, 0.5 and 1; a single page would divide by zero.
    for (int j = 0; j < n; ++j) pages.push_back(n == 1 ? 0.f : float(j) / float(n - 1));
  }
  Snap();
}

void ScrollPage::Snap() {
  isDrag = false;
  if (pages.empty() || !rect) return;
  float p = rect->horizontalNormalizedPosition();
  int index = 0;
  for (int j = 1; j < int(pages.size()); ++j)
    if (std::abs(pages[size_t(j)] - p) < std::abs(pages[size_t(index)] - p)) index = j;
  if (index != currentPageIndex) {
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(int(pages.size()), index);
  }
  targethorizontal = pages[size_t(index)];
}

}  // namespace game
