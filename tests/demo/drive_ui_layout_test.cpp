// The demo's menus laid out on phone and window shapes: every widget whole on the screen, every
// label inside its rectangle at the size it is drawn, no two buttons on top of each other, and
// labels that grow with the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/main_menu_script.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

class DriveUiLayoutTest : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    std::string error;
    ASSERT_TRUE(glyphs.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
  }
  // Every object of the scene that is shown, with what they carry.
  template <class T>
  std::vector<T*> Shown() {
    std::vector<T*> out;
    std::vector<SceneObject*> stack(scene().roots().begin(), scene().roots().end());
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) out.push_back(t);
      for (Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
    }
    return out;
  }
  // The label's size on the screen, unwrapped: its font size is in canvas units.
  Vec2 DrawnSize(const Text& text) {
    const float px = float(text.fontSize) * CanvasOf(*text.gameObject())->ScaleFactor(ScreenSize());
    const float scale = px / GlyphAtlas::kBasePx;
    TextLayout layout;
    LayoutText(text.text, [&](uint32_t cp) { return glyphs.Advance(cp) * scale; }, 0, TextAlign::Center, layout);
    return {layout.width, glyphs.lineHeight() * scale * float(layout.lines())};
  }
  void CheckLayout(const std::string& what) {
    const Vec2 screen = ScreenSize();
    for (Text* text : Shown<Text>()) {
      const Rect r = WidgetScreenRect(*text->gameObject(), screen);
      const Vec2 drawn = DrawnSize(*text);
      EXPECT_LE(drawn.x, r.width) << what << ": \"" << text->text << "\" is wider than its rectangle";
      EXPECT_LE(drawn.y, r.height) << what << ": \"" << text->text << "\" is taller than its rectangle";
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
          << what << ": \"" << text->text << "\" is not whole on the screen";
    }
    const std::vector<engine::Button*> buttons = Shown<engine::Button>();
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const Rect a = WidgetScreenRect(*buttons[i]->gameObject(), screen);
        const Rect b = WidgetScreenRect(*buttons[j]->gameObject(), screen);
        const bool apart = a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
        EXPECT_TRUE(apart) << what << ": " << buttons[i]->gameObject()->name << " overlaps "
                           << buttons[j]->gameObject()->name;
      }
  }
  // Every screen of the demo in turn: the menu, the car choice, the run, the pause menu.
  void CheckEveryScreen(const std::string& size) {
    LoadMenu();
    CheckLayout(size + " menu");
    auto* menu = scene().FindObjectOfType<MainMenuScript>();
    menu->playButtonPressed();
    CheckLayout(size + " car choice");
    LoadTown();
    CheckLayout(size + " countdown");
    ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
    CheckLayout(size + " run");
    loop()->pause();
    CheckLayout(size + " pause");
    Engine::Instance().Shutdown();
  }
  GlyphAtlas glyphs;
};

TEST_F(DriveUiLayoutTest, EveryScreenFitsPhonesAndWindowsOfEveryShape) {
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {960, 540}, {768, 1024}, {1080, 2520}};
  for (auto [w, h] : sizes) {
    Screen::SetSize(w, h);
    CheckEveryScreen(std::to_string(w) + "x" + std::to_string(h));
  }
}

TEST_F(DriveUiLayoutTest, LabelsGrowWithTheScreen) {
  LoadMenu();
  const Text* title = scene().Find("Title")->GetComponent<Text>();
  const Vec2 small = DrawnSize(*title);
  Screen::SetSize(1080, 1920);
  const Vec2 big = DrawnSize(*title);
  EXPECT_NEAR(big.x / small.x, 2, 0.01f);
  EXPECT_NEAR(WidgetScreenRect(*title->gameObject(), ScreenSize()).width, 1000, 0.5f);
}

}  // namespace
}  // namespace demo_test
