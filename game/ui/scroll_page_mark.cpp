/*
 * Switches on the toggle at the index of the page that the scroll view reports.
 */
#include "game/ui/scroll_page_mark.h"

#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "game/ui/scroll_page.h"

namespace game {

void ScrollPageMark::Awake() {
  // This replaces any notice set earlier, and the callback keeps a pointer to this object.
  if (scrollPage) scrollPage->OnPageChanged = [this](int count, int index) { OnScrollPageChanged(count, index); };
}

void ScrollPageMark::OnScrollPageChanged(int pageCount, int currentPageIndex) {
  if (currentPageIndex >= int(toggleList.size())) {
    engine::Debug::LogError("页面索引超出数组范围");
    return;
  }
  if (currentPageIndex < 0) return;
  toggleList[size_t(currentPageIndex)]->SetIsOn(true);
}

}  // namespace game
