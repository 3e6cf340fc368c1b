// Every panel worked by keys alone: Tab walks every widget a tap could reach, the arrows reach
// them all too, Enter presses the focused one, and Esc closes the top panel or pauses play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_seam.h"
#include "engine/input/input_tape.h"
#include "engine/platform/input_feeds.h"
#include "engine/platform/platform_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::MenuKey;
using engine::Selectable;

bool IsUnder(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
  for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

class MenuKeysTest : public testing_support::GameSceneTest {
 protected:
  engine::MenuFocus& focus() { return *engine::MenuFocus::current(); }
  std::string NameOf(const Selectable* s) { return s ? s->gameObject()->name : "(none)"; }

  // What a finger could press under ROOT: the widgets that take a tap in their middle.
  std::set<Selectable*> Tappable(engine::SceneObject* root) {
    std::vector<Selectable*> all;
    root->GetComponentsInChildren(all);
    std::set<Selectable*> out;
    for (Selectable* s : all) {
      const engine::Rect r = engine::WidgetScreenRect(*s->gameObject(), engine::ScreenSize());
      if (s->IsInteractable() && IsUnder(engine::EventSystem::current()->Raycast(r.center()), s->gameObject()))
        out.insert(s);
    }
    return out;
  }
  // Tab until TARGET has the focus; false when it never comes.
  bool TabTo(Selectable* target) {
    for (int i = 0; i < 64 && focus().focused() != target; ++i) focus().Press(MenuKey::Next);
    return focus().focused() == target;
  }
};

TEST_F(MenuKeysTest, EveryWidgetOfEveryPanelIsReachedByTabAndByTheArrows) {
  WriteFile("Coin.json", "{\"CoinCount\":500}\n");
  LoadGameScene();
  for (const char* panel :
       {"UIStart", "UIShop", "UISkin", "UISpeed", "UISettings", "UIRank", "UIPause", "UIPass", "UIRevive"}) {
    SCOPED_TRACE(panel);
    game::UIBase* shown = ui().Show(panel, true);
    ASSERT_NE(shown, nullptr);
    Step(2 * 60);  // a panel that slides in has arrived
    if (std::string(panel) == "UIStart") {  // the settings toggles are buttons too once shown
      ASSERT_TRUE(Tap("SettingButton"));
      Step(30);
    }
    // What a finger could press: the panel's widgets, and any of the panels below it leaves clear.
    const std::set<Selectable*> expected = Tappable(ui().gameObject());
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [&](Selectable* s) { return IsUnder(s->gameObject(), shown->gameObject()); }));
    ASSERT_FALSE(expected.empty());

    // The first key shows the focus without pressing anything, on the panel's largest widget.
    ASSERT_TRUE(focus().Press(MenuKey::Next));
    ASSERT_TRUE(focus().ringShown());
    Selectable* first = focus().focused();
    ASSERT_TRUE(expected.count(first)) << NameOf(first);

    // Tab: every one, each once, then round to the first.
    std::set<Selectable*> tabbed = {first};
    for (size_t i = 0; i < expected.size() - 1; ++i) {
      focus().Press(MenuKey::Next);
      EXPECT_TRUE(tabbed.insert(focus().focused()).second) << "twice: " << NameOf(focus().focused());
    }
    focus().Press(MenuKey::Next);
    EXPECT_EQ(focus().focused(), first) << "Tab goes round";
    EXPECT_EQ(tabbed, expected);
    focus().Press(MenuKey::Previous);
    focus().Press(MenuKey::Next);
    EXPECT_EQ(focus().focused(), first) << "Shift+Tab goes back";

    // The arrows: from the first, every widget can be reached one way or another.
    std::set<Selectable*> seen = {first};
    std::vector<Selectable*> todo = {first};
    while (!todo.empty()) {
      Selectable* at = todo.back();
      todo.pop_back();
      for (MenuKey way : {MenuKey::Up, MenuKey::Down, MenuKey::Left, MenuKey::Right}) {
        ASSERT_TRUE(TabTo(at)) << NameOf(at);
        if (dynamic_cast<engine::Slider*>(at) && (way == MenuKey::Left || way == MenuKey::Right)) continue;
        focus().Press(way);
        if (seen.insert(focus().focused()).second) todo.push_back(focus().focused());
      }
    }
    EXPECT_EQ(seen, expected);
    ui().Close(panel);
  }
}

TEST_F(MenuKeysTest, EnterPressesTheFocusedButtonAndEscClosesTheTopPanelOrPauses) {
  WriteFile("Coin.json", "{\"CoinCount\":500}\n");
  LoadGameScene();
  SkipTutorial();
  // Esc on the start screen has nothing to close.
  EXPECT_FALSE(focus().Press(MenuKey::Cancel));
  // The shop by keys: focus the shop button, Enter; Esc closes it again.
  engine::SceneObject* shopButton = Widget("ShopButton");
  ASSERT_NE(shopButton, nullptr);
  ASSERT_TRUE(TabTo(shopButton->GetComponent<Selectable>()));
  ASSERT_TRUE(focus().Press(MenuKey::Submit));
  Step(30);
  ASSERT_TRUE(Widget("UIShop")->activeSelf());
  EXPECT_TRUE(focus().Press(MenuKey::Cancel));
  Step(30);
  EXPECT_FALSE(Widget("UIShop")->activeSelf());

  // START by Enter: the first key shows it as the focus, the second presses it.
  focus().Press(MenuKey::Submit);
  ASSERT_TRUE(focus().focused());
  engine::SceneObject* start = Widget("StartButton");
  ASSERT_TRUE(TabTo(start->GetComponent<Selectable>()));
  focus().Press(MenuKey::Submit);
  ASSERT_TRUE(StepUntil([&] { return gm().CheckGameStart(); }, 10 * 60));
  Step(3 * 60);
  // In play the arrows steer, not the menus; Esc has no panel to close and is left to the pause.
  EXPECT_FALSE(focus().Press(MenuKey::Up));
  EXPECT_FALSE(focus().Press(MenuKey::Cancel));
  engine::PlatformEvents::Send(engine::PlatformEvent::PauseRequested);  // what the platform does then
  Step(60);
  ASSERT_TRUE(Widget("UIPause")->activeSelf());
  // On the pause panel Esc goes back to play.
  EXPECT_TRUE(focus().Press(MenuKey::Cancel));
  Step(60);
  EXPECT_FALSE(Widget("UIPause")->activeSelf());
}

// A press of the pointer hides the ring; the next key shows it again where it was.
TEST_F(MenuKeysTest, APointerPressHidesTheRing) {
  LoadGameScene();
  focus().Press(MenuKey::Next);
  Selectable* at = focus().focused();
  ASSERT_TRUE(focus().ringShown());
  engine::EventSystem::current()->PointerDown({5, 5});
  Step();
  EXPECT_FALSE(focus().ringShown());
  engine::EventSystem::current()->PointerUp({5, 5});
  focus().Press(MenuKey::Next);
  EXPECT_TRUE(focus().ringShown());
  EXPECT_EQ(focus().focused(), at) << "the first key only shows it again";
}

// Keys as the keyboard hands them in go on a recorded tape; played back with no key pressed, the
// same keys open the same panel.
TEST_F(MenuKeysTest, MenuKeysAreRecordedAndPlayedBack) {
  SkipTutorial();
  const auto shopOpenedByKeys = [&] {
    engine::SceneObject* shopButton = Widget("ShopButton");
    for (int i = 0; i < 64 && focus().focused() != shopButton->GetComponent<Selectable>(); ++i) {
      engine::PressMenuKey(MenuKey::Next);
      Step();
    }
    engine::PressMenuKey(MenuKey::Submit);
    Step(30);
  };
  engine::InputTape tape;
  engine::InputSeam::Record(&tape);
  LoadGameScene();
  shopOpenedByKeys();
  engine::InputSeam::Stop();
  ASSERT_TRUE(Widget("UIShop")->activeSelf()) << "the keys open the shop";
  const auto keys = std::count_if(tape.inputs.begin(), tape.inputs.end(),
                                  [](const engine::TapedInput& in) { return in.kind == engine::InputKind::MenuKey; });
  EXPECT_GE(keys, 2) << "Tab and Enter are on the tape";
  engine::Engine::Instance().Shutdown();

  engine::InputSeam::Play(&tape, engine::LiveInputFeeds());
  LoadGameScene();
  Step(int(tape.frameCount()));
  engine::InputSeam::Stop();
  EXPECT_TRUE(Widget("UIShop")->activeSelf()) << "the tape's keys open it again";
}

}  // namespace
