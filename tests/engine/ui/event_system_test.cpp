// The pointer through the event system: the front-most widget wins, a miss goes to the stick, taps
// click, drags scroll and cancel the click, masks clip, and the widgets' own rules (toggles in a
// group, sliders, notices from code).
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine {
namespace {

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().RegisterScene(1050, "Pointer", [this](Scene& s) {
      scene = &s;
      canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      stick = s.CreateObject("Joystick")->AddComponent<VirtualJoystick>();
      stick->position = {270, 200};
      stick->radius = 100;
    });
    Engine::Instance().LoadScene(1050);
    HeadlessPlatform::Step(1);
    events = EventSystem::current();
  }
  void TearDown() override { Engine::Instance().Shutdown(); }

  // A widget with a picture at CENTRE (canvas pixels) of SIZE.
  template <class T = Image>
  T* Widget(const char* name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = scene->CreateObject(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0);
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    if constexpr (std::is_same_v<T, Image>)
      return o->AddComponent<Image>();
    else {
      o->AddComponent<Image>();
      return o->AddComponent<T>();
    }
  }

  Scene* scene = nullptr;
  SceneObject* canvas = nullptr;
  VirtualJoystick* stick = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, HelloATapClicksTheButtonUnderIt) {
  auto* button = Widget<Button>("Start", {270, 480}, {200, 80});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  events->Tap({300, 500});
  events->Tap({10, 10});  // beside it
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheFrontMostWidgetIsTheLaterSiblingAndAChildIsInFrontOfItsParent) {
  Image* back = Widget("Back", {270, 480}, {300, 300});
  Image* front = Widget("Front", {270, 480}, {100, 100});
  EXPECT_EQ(events->Raycast({270, 480}), front->gameObject());
  EXPECT_EQ(events->Raycast({150, 480}), back->gameObject());
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(events->Raycast({270, 480}), back->gameObject());
  Image* child = Widget("Child", {20, 20}, {10, 10}, back->gameObject());  // relative to Back's corner
  EXPECT_EQ(events->Raycast({120 + 20, 330 + 20}), child->gameObject());
  back->raycastTarget = false;
  EXPECT_EQ(events->Raycast({150, 480}), nullptr) << "a picture that is no raycast target lets presses through";
  child->gameObject()->SetActive(false);
  back->gameObject()->SetActive(false);
  EXPECT_EQ(events->Raycast({270, 480}), front->gameObject()) << "inactive widgets are not hit";
}

TEST_F(EventSystemTest, APressOnAWidgetNeverSteersAndAMissSteersTheStick) {
  auto* pause = Widget<Button>("Pause", {270, 200}, {80, 80});  // right over the stick's centre
  int clicks = 0;
  pause->onClick.AddListener([&] { ++clicks; });
  std::vector<Vec2> moves;
  stick->AddMoveListener(this, [&](Vec2 d) { moves.push_back(d); });

  events->PointerDown({270, 200});
  events->PointerMove({300, 200});
  EXPECT_FALSE(events->steering());
  EXPECT_FALSE(stick->held());
  events->PointerUp({270, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(moves.empty());

  pause->SetEnabled(false);  // a disabled button still covers the stick
  events->Tap({270, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(moves.empty());

  events->PointerDown({270, 100});
  EXPECT_TRUE(events->steering());
  events->PointerMove({370, 200});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].x, 1, 1e-5f);
  events->PointerUp({370, 200});
  EXPECT_FALSE(stick->held());
}

TEST_F(EventSystemTest, ALabelOnAButtonPassesTheTapToTheButtonAndANonInteractableOneIgnoresIt) {
  auto* button = Widget<Button>("Shop", {270, 480}, {200, 80});
  SceneObject* label = scene->CreateObject("Caption", button->gameObject());
  label->AddComponent<Text>()->raycastTarget = true;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  events->Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  events->Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->tint(), button->colors.disabledColor);
}

TEST_F(EventSystemTest, AReleaseAwayFromTheButtonOrADragIsNoClick) {
  auto* button = Widget<Button>("Ok", {270, 480}, {200, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  events->PointerDown({270, 480});
  EXPECT_TRUE(button->pressed());
  events->PointerUp({20, 20});
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DraggingTheContentScrollsAndTellsTheScrollViewsOtherComponents) {
  SceneObject* view = Widget("View", {270, 480}, {400, 200})->gameObject();
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  struct DragEar : Component, IBeginDragHandler, IEndDragHandler {
    int begins = 0, ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
  };
  auto* ear = view->AddComponent<DragEar>();
  SceneObject* content = scene->CreateObject("Content", view);
  auto* crt = content->AddComponent<RectTransform>();
  crt->anchorMin = {0, 0};
  crt->anchorMax = {0, 1};
  crt->pivot = {0, 0.5f};
  crt->sizeDelta = {1200, 0};  // three viewports wide: 800 units of travel
  scroll->content = crt;
  auto* item = Widget<Button>("Item", {600, 100}, {100, 100}, content);  // in the middle of the content
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });

  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_EQ(events->Raycast({70 + 600, 480}), nullptr) << "content outside the viewport is clipped";
  Rect clip;
  ASSERT_TRUE(ClipRectOf(*item->gameObject(), {540, 960}, clip)) << "what a renderer clips the item to";
  EXPECT_EQ(clip, (Rect{70, 380, 400, 200}));
  EXPECT_FALSE(ClipRectOf(*view, {540, 960}, clip)) << "the viewport itself is not clipped";
  events->PointerDown({400, 480});
  events->PointerMove({300, 480});
  events->PointerMove({200, 480});  // 200 px to the left: a quarter of the travel
  events->PointerUp({200, 480});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
  EXPECT_EQ(ear->begins, 1);
  EXPECT_EQ(ear->ends, 1);
  EXPECT_EQ(clicks, 0);

  scroll->SetHorizontalNormalizedPosition(0.5f);  // the item's centre is now the viewport's
  EXPECT_EQ(events->Raycast({270, 480}), item->gameObject());
  events->PointerDown({270, 480});
  events->PointerMove({250, 480});
  events->PointerUp({250, 480});
  EXPECT_EQ(clicks, 0) << "a drag that starts on an item scrolls instead of choosing it";
  events->Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  scroll->SetHorizontalNormalizedPosition(7);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(EventSystemTest, TogglesTellEveryChangeFromTapsAndCodeAndAGroupKeepsOneOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = Widget<Toggle>("A", {100, 100}, {50, 50});
  Toggle* b = Widget<Toggle>("B", {200, 100}, {50, 50});
  std::vector<int> heard;  // +index on, -index off
  a->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? 1 : -1); });
  b->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? 2 : -2); });
  a->SetIsOn(true);
  a->SetIsOn(true);  // no change, no notice
  EXPECT_EQ(heard, (std::vector<int>{1}));
  a->SetGroup(group);
  b->SetGroup(group);
  events->Tap({200, 100});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  events->Tap({200, 100});  // the group's only "on" toggle stays on
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(heard, (std::vector<int>{1, 2, -1}));
  group->allowSwitchOff = true;
  events->Tap({200, 100});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventSystemTest, ASliderFollowsThePointerWithinItsRange) {
  auto* slider = Widget<Slider>("Speed", {270, 480}, {200, 40});
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  events->PointerDown({220, 480});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  events->PointerMove({500, 480});  // past its end
  events->PointerUp({500, 480});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValue(0);
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10, 0}));
}

TEST_F(EventSystemTest, ASliderLaysItsFillAndHandleOutByItsValue) {
  auto* slider = Widget<Slider>("Gauge", {270, 480}, {200, 40});
  slider->maxValue = 4;
  Image* fill = Widget("Fill", {0, 0}, {0, 0}, slider->gameObject());
  Image* handle = Widget("Handle", {0, 0}, {20, 40}, slider->gameObject());
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  slider->SetValue(1);
  const Vec2 screen(540, 960);
  EXPECT_FLOAT_EQ(WidgetScreenRect(*fill->gameObject(), screen).width, 50);  // a quarter of 200
  EXPECT_FLOAT_EQ(WidgetScreenRect(*handle->gameObject(), screen).center().x, 170 + 50);
  slider->SetValue(4);
  EXPECT_FLOAT_EQ(WidgetScreenRect(*fill->gameObject(), screen).width, 200);
}

// What the platforms call: the same gestures through one function, the stick placed under the
// finger, and the gesture kept by whoever got its press.
TEST_F(EventSystemTest, ThePlatformsPointerGoesThroughTheActiveScenesEventSystem) {
  auto* pause = Widget<Button>("Pause", {50, 20}, {100, 40});
  int clicks = 0;
  pause->onClick.AddListener([&] { ++clicks; });
  std::vector<Vec2> moves;
  stick->AddMoveListener(this, [&](Vec2 d) { moves.push_back(d); });
  stick->dynamic = true;

  SendPointer(PointerPhase::Down, {200, 300});
  EXPECT_TRUE(events->steering());
  EXPECT_EQ(stick->position, Vec2(200, 300)) << "a floating stick comes to the finger";
  EXPECT_TRUE(moves.empty()) << "the press itself does not steer";
  SendPointer(PointerPhase::Move, {250, 300});
  SendPointer(PointerPhase::Move, {50, 20});  // over the button: the gesture stays the stick's
  SendPointer(PointerPhase::Up, {50, 20});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_FLOAT_EQ(moves[0].x, 0.5f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(stick->held());

  SendPointer(PointerPhase::Down, {50, 20});
  SendPointer(PointerPhase::Move, {400, 600});  // dragged off the button: still the UI's, no click
  SendPointer(PointerPhase::Up, {400, 600});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(moves.size(), 2u);
}

TEST_F(EventSystemTest, ASwitchedOffStickTakesNoPressAndALostReleaseEndsTheOldGesture) {
  std::vector<Vec2> moves;
  stick->AddMoveListener(this, [&](Vec2 d) { moves.push_back(d); });
  stick->gameObject()->SetActive(false);
  events->PointerDown({200, 300});
  events->PointerMove({260, 300});
  EXPECT_FALSE(events->steering());
  events->PointerUp({260, 300});
  EXPECT_TRUE(moves.empty());

  stick->gameObject()->SetActive(true);
  events->PointerDown({200, 300});
  events->PointerDown({100, 300});  // the first release never came
  EXPECT_TRUE(events->steering());
  EXPECT_TRUE(events->pointerDown());
  events->PointerUp({100, 300});
  EXPECT_FALSE(stick->held());
}

// A panel closed by a tap, over a button where the finger is: the second tap of a double tap
// never reaches what was revealed, while a tap elsewhere, a later tap, and a widget shown there
// since each take their press. A click that changes nothing keeps double taps as two clicks.
TEST_F(EventSystemTest, ADoubleTapOnAClosingPanelNeverReachesWhatItRevealed) {
  auto* start = Widget<Button>("Start", {270, 300}, {300, 100});
  int starts = 0;
  start->onClick.AddListener([&] { ++starts; });
  SceneObject* panel = Widget("Panel", {270, 480}, {540, 960})->gameObject();
  auto* close = Widget<Button>("Close", {270, 290}, {80, 80}, panel);
  close->onClick.AddListener([&] { panel->SetActive(false); });
  auto* other = Widget<Button>("Other", {100, 800}, {100, 100});
  int others = 0;
  other->onClick.AddListener([&] { ++others; });

  events->Tap({270, 290});
  ASSERT_FALSE(panel->activeSelf());
  events->Tap({272, 294});  // the second tap of the double tap
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(stick->held());
  events->Tap({100, 800});  // elsewhere at once: a tap of its own
  EXPECT_EQ(others, 1);
  HeadlessPlatform::Step(int(events->doubleTapSeconds * 60) + 2);
  events->Tap({270, 290});
  EXPECT_EQ(starts, 1) << "a later tap is a new one";

  // Closed again; the stick revealed beside the start button keeps no second press either.
  panel->SetActive(true);
  close->GetComponent<RectTransform>()->anchoredPosition = {270, 150};
  events->Tap({270, 150});
  ASSERT_FALSE(panel->activeSelf());
  events->PointerDown({270, 150});
  EXPECT_FALSE(stick->held());
  events->PointerUp({270, 150});
  // A panel shown at once where the finger was is no revealed thing: it takes its press.
  panel->SetActive(true);
  events->Tap({270, 150});
  EXPECT_FALSE(panel->activeSelf()) << "its close button took the tap";

  // A button that stays where it is counts both taps.
  HeadlessPlatform::Step(int(events->doubleTapSeconds * 60) + 2);
  events->Tap({100, 800});
  events->Tap({100, 800});
  EXPECT_EQ(others, 3);
}

// Two hands: each pointer id has a gesture of its own. One finger steers while the other taps and
// drags widgets; a second finger on open ground takes no stick; a finger beyond the last slot is
// ignored; the double-tap guard holds whichever finger makes the second tap.
TEST_F(EventSystemTest, ASecondFingerTapsButtonsWhileTheFirstHoldsTheStick) {
  auto* pause = Widget<Button>("Pause", {500, 900}, {60, 60});
  int pauses = 0;
  pause->onClick.AddListener([&] { ++pauses; });
  std::vector<Vec2> moves;
  stick->AddMoveListener(this, [&](Vec2 d) { moves.push_back(d); });
  constexpr int kThumb = 1, kIndex = 2;

  SendPointer(PointerPhase::Down, {270, 200}, kThumb);
  SendPointer(PointerPhase::Move, {320, 200}, kThumb);
  SendPointer(PointerPhase::Down, {500, 900}, kIndex);
  SendPointer(PointerPhase::Move, {502, 901}, kThumb);  // the thumb moves while the index is down
  SendPointer(PointerPhase::Up, {500, 900}, kIndex);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(stick->pointerHeld()) << "the tap let go of the stick";
  SendPointer(PointerPhase::Move, {270, 300}, kThumb);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_NEAR(moves[2].y, 1, 1e-5f) << "the thumb still steers after the tap";

  SendPointer(PointerPhase::Down, {100, 100}, kIndex);  // open ground, while the thumb steers
  SendPointer(PointerPhase::Move, {100, 400}, kIndex);
  SendPointer(PointerPhase::Up, {100, 400}, kIndex);
  EXPECT_EQ(moves.size(), 3u) << "a second finger took over the stick";
  EXPECT_TRUE(stick->pointerHeld());
  SendPointer(PointerPhase::Up, {270, 300}, kIndex + 7);  // a release of a finger never pressed
  EXPECT_TRUE(stick->pointerHeld());

  SendPointer(PointerPhase::Up, {270, 300}, kThumb);
  EXPECT_FALSE(stick->pointerHeld());
  EXPECT_FALSE(events->pointerDown());
  SendPointer(PointerPhase::Down, {100, 100}, kIndex);  // the stick is free again
  EXPECT_TRUE(stick->pointerHeld());
  SendPointer(PointerPhase::Up, {100, 100}, kIndex);
}

TEST_F(EventSystemTest, FingersPressedAtOnceBeyondTheLastSlotAreIgnoredUntilOneLifts) {
  auto* button = Widget<Button>("Button", {270, 800}, {200, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  for (int finger = 1; finger <= EventSystem::kMaxPointers; ++finger)
    SendPointer(PointerPhase::Down, {float(10 * finger), 500}, finger);
  const int extra = EventSystem::kMaxPointers + 1;
  events->Tap({270, 800}, extra);
  EXPECT_EQ(clicks, 0);
  SendPointer(PointerPhase::Up, {10, 500}, 1);
  events->Tap({270, 800}, extra);
  EXPECT_EQ(clicks, 1);
  for (int finger = 2; finger <= EventSystem::kMaxPointers; ++finger)
    SendPointer(PointerPhase::Up, {float(10 * finger), 500}, finger);
  EXPECT_FALSE(events->pointerDown());
}

TEST_F(EventSystemTest, TheDoubleTapGuardHoldsWhicheverFingerTapsSecond) {
  auto* start = Widget<Button>("Start", {270, 300}, {300, 100});
  int starts = 0;
  start->onClick.AddListener([&] { ++starts; });
  SceneObject* panel = Widget("Panel", {270, 480}, {540, 960})->gameObject();
  auto* close = Widget<Button>("Close", {270, 290}, {80, 80}, panel);
  close->onClick.AddListener([&] { panel->SetActive(false); });

  events->Tap({270, 290}, 1);
  ASSERT_FALSE(panel->activeSelf());
  events->PointerDown({272, 292}, 2);
  EXPECT_TRUE(events->swallowing());
  events->PointerUp({272, 292}, 2);
  EXPECT_EQ(starts, 0) << "the other finger's second tap reached what the close revealed";
}

}  // namespace
}  // namespace engine
