// The paged scroller: pages from the content's active children, snapping to the nearest page
// (the lower one on a tie), the page notice and its marks.
#include "game/ui/scroll_page.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "game/ui/scroll_page_mark.h"

namespace game {
namespace {

class ScrollPageTest : public ::testing::Test {
 protected:
  // Builds a pager whose numbers are easy to follow: a view 400 wide over content 2000 wide leaves
  // 1600 of travel, so five pages lie 400 apart, or 0.25 in normalized position. The scene's
  // builder fills the fixture's pointers, so they are of use only after LoadScene.
  void SetUp() override {
    engine::Engine::Instance().RegisterScene(1060, "Pager", [this](engine::Scene& s) {
      engine::SceneObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::SceneObject* view = s.CreateObject("ScrollView", canvas);
      auto* viewRect = view->AddComponent<engine::RectTransform>();
      viewRect->sizeDelta = {400, 300};
      view->AddComponent<engine::Image>();
      scroll = view->AddComponent<engine::ScrollRect>();
      pager = view->AddComponent<ScrollPage>();
      engine::SceneObject* content = s.CreateObject("Content", view);
      auto* rect = content->AddComponent<engine::RectTransform>();
      rect->anchorMin = {0, 0};
      // Both x anchors are at the view's left edge, so sizeDelta.x is the full width of 2000,
      // while in y the content stretches with the view.
      rect->anchorMax = {0, 1};
      rect->pivot = {0, 0.5f};
      rect->sizeDelta = {2000, 0};
      scroll->content = rect;
      for (int i = 0; i < 5; ++i) pages.push_back(s.CreateObject("Page", content));
      engine::SceneObject* marks = s.CreateObject("Marks", canvas);
      mark = marks->AddComponent<ScrollPageMark>();
      mark->scrollPage = pager;
      // Three marks for five pages on purpose: pages 3 and 4 have none, which the last test relies
      // on.
      for (int i = 0; i < 3; ++i)
        mark->toggleList.push_back(s.CreateObject("Mark", marks)->AddComponent<engine::Toggle>());
    });
    engine::Engine::Instance().LoadScene(1060);
    engine::HeadlessPlatform::Step(10);  // past the scroller's start delay
  }
  void TearDown() override { engine::Engine::Instance().Shutdown(); }

  // Lets go of the scroller at a given position and returns the page position it picks. That is
  // the target, not where the content is now, as the glide takes further frames.
  float Released(float at) {
    scroll->SetHorizontalNormalizedPosition(at);
    pager->Snap();
    return pager->targethorizontal;
  }

  engine::ScrollRect* scroll = nullptr;
  ScrollPage* pager = nullptr;
  ScrollPageMark* mark = nullptr;
  std::vector<engine::SceneObject*> pages;
};

TEST_F(ScrollPageTest, HelloFiveActivePagesSitAtQuartersAndAReleaseSnapsToTheNearest) {
  EXPECT_EQ(pager->pages, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // 0.6 is 0.1 from the page at 0.5 and 0.15 from the one at 0.75. The next value, 0.375, is exact
  // in binary, so it is a true tie between 0.25 and 0.5.
  EXPECT_FLOAT_EQ(Released(0.6f), 0.5f);
  EXPECT_FLOAT_EQ(Released(0.375f), 0.25f) << "halfway goes to the lower page";
  EXPECT_FLOAT_EQ(Released(0.9f), 1);
  engine::HeadlessPlatform::Step(120);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f) << "it glides there";
}

TEST_F(ScrollPageTest, PagesFollowTheActiveChildrenAndNoneKeepsTheOldOnes) {
  // With one page left there is no gap to divide the travel by, and the page must sit at 0.
  for (int i = 1; i < 5; ++i) pages[size_t(i)]->SetActive(false);
  pager->UpdatePages();
  EXPECT_EQ(pager->pages, (std::vector<float>{0}));
  pages[0]->SetActive(false);
  pager->UpdatePages();
  EXPECT_EQ(pager->pages, (std::vector<float>{0}));
}

TEST_F(ScrollPageTest, ADragEndsInASnapThatSwitchesThePageMarkAndOneTooFarIsLogged) {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::Rect view = engine::WidgetScreenRect(*scroll->gameObject(), engine::ScreenSize());
  events->PointerDown(view.center());
  events->PointerMove(view.center() - engine::Vec2(200, 0));
  // The drag goes left, which scrolls forward: 400 / 1600 = 0.25, the position of page 1.
  events->PointerMove(view.center() - engine::Vec2(400, 0));  // a quarter of the 1600 units of travel
  events->PointerUp(view.center() - engine::Vec2(400, 0));
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_TRUE(mark->toggleList[1]->isOn());
  // The capture starts after the drag, so the error can only come from the release below. That one
  // picks page 4, beyond the three marks, and the mark of page 1 must stay on.
  engine::LogCapture log;
  Released(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "页面索引超出数组范围"));
  EXPECT_TRUE(mark->toggleList[1]->isOn());
}

}  // namespace
}  // namespace game
