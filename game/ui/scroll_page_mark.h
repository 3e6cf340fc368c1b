#pragma once
// The page marks under a paged scroll view: one toggle per page, the current page's switched on.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

class ScrollPage;

class ScrollPageMark : public engine::Component {
 public:
  ScrollPage* scrollPage = nullptr;
  engine::ToggleGroup* toggleGroup = nullptr;  // not used
  engine::Toggle* togglePrefab = nullptr;      // not used
  std::vector<engine::Toggle*> toggleList;     // one per page

  // Takes over scrollPage's page notice.
  void Awake() override;
  void OnScrollPageChanged(int pageCount, int currentPageIndex);
};

}  // namespace game
