// Every panel, laid out by the real game scene on every screen shape from 3:4 to 9:21 and in every
// language: no text wider or taller than its rectangle (measured with the fonts the game draws
// with and its own text layout), no two widgets a player operates overlapping on one panel, and
// each of them at least 44 × 44 reference pixels and wholly on the screen.
//
// Texts the game fills in during play are checked at the longest they get (a five-digit balance,
// every goal, every shop item). The engine has no safe-area insets yet; when it has, they become a
// column of the shape table.
#include "game/ui/ui_settings.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/i18n/localization.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/helper.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_rank.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::Rect;
using engine::SceneObject;

struct Shape {
  const char* name;
  int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }
constexpr Shape kShapes[] = {{"3x4", 768, 1024}, {"9x16", 540, 960}, {"9x20", 720, 1600}, {"9x21", 1080, 2520}};
constexpr const char* kLanguages[] = {"English", "ChineseSimplified", "Chinese", "Japanese"};
constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
constexpr float kMinTap = 44;   // reference pixels
constexpr float kSlack = 0.5f;  // screen pixels of rounding

std::string Term(std::string_view key) { return std::string(engine::Localization::Text(key)); }

const char* const kGoals[] = {"Level_CollectCoin", "Level_SurviveTime", "Level_DestoryCar", "Level_DestoryCarTenMin",
                              "Level_SpeedupTime"};

// What a text of a panel holds at its longest during play, by the widget's name.
struct Contents {
  const char* widget;
  std::vector<std::string> (*texts)();
};

std::vector<std::string> GoalLines() {
  std::vector<std::string> lines;
  for (const char* goal : kGoals) lines.push_back(Term(goal) + " 99/99");
  return lines;
}

std::vector<std::string> LevelCards() {
  std::vector<std::string> cards;
  for (const char* goal : kGoals)
    cards.push_back(Term("Level") + "999" + Term("Level_CHN") + "\n" + Term(goal) + " 99s");
  return cards;
}

std::vector<std::string> ShopTexts(bool description) {
  std::vector<std::string> texts;
  for (int i = 0; i < game::kSkinCount; ++i)
    if (auto entry = game::EntryOf(game::SkinID(i)))
      texts.push_back(Term(description ? entry->descriptionTerm : entry->unlockTerm));
  return texts;
}

// A view: a panel shown, with what the player can bring up on it.
struct View {
  const char* panel;
  std::vector<const char*> shownToo;  // objects the panel shows on a tap (the settings toggles)
  std::vector<Contents> contents;
  void (*fill)(game::UIBase&) = nullptr;  // puts the panel's fullest content up, after its Show
};

// The ranking at its fullest: every row of today, of the last days and of the world board, with
// scores at the twenty minutes' cap, players named by the board's long ids and a long notice; the world page or the player's own.
game::UIRank::Mine FullestRanking() {
  game::UIRank::Mine mine;
  mine.date = "2026-12-26";
  const game::DailyAttempt attempt{"2026-12-26", 9999, "x", {1200.0, 9999}, true};
  mine.today.assign(game::UIRank::kTodayRows, attempt);
  mine.past.assign(game::UIRank::kPastRows, attempt);
  mine.career = {99999, 99999, 99999};
  return mine;
}
void FillRanking(game::UIBase& panel, bool world) {
  auto& rank = static_cast<game::UIRank&>(panel);
  rank.Present(FullestRanking());
  game::WorldBoard board;
  board.state = game::WorldBoard::State::Shown;
  board.date = "2026-12-26";
  board.top.assign(game::UIRank::kWorldRows, {"8f3a2c1d9e7b6a5f4d3c", 1200.0, 9999});
  board.playerRank = 99999;
  board.playerSeconds = 1200;
  board.playerCoins = 9999;
  rank.ShowWorldBoard(board);
  rank.ShowWorldPage(world);
}
std::vector<std::string> RankingNotices() {
  return {Term("ExportedTo") + " /home/a-player/Downloads/siren-dash-daily-2026-12-26-9999.replay",
          Term("ExportFailed"), Term("DailyCannotStart")};
}
std::vector<std::string> WorldLines() {
  return {Term("WorldLoading"), Term("WorldOffline") + "  (99)", Term("WorldToday") + "  2026-12-26"};
}

const std::vector<View>& Views() {
  static const std::vector<View> views = {
      {"UIMain",
       {"LevelButton"},
       {{"CoinNum", [] { return std::vector<std::string>{"99999"}; }},
        {"Level", [] { return std::vector<std::string>{"999"}; }},
        {"LifeTxt", [] { return std::vector<std::string>{"9"}; }},
        {"PassLevel", GoalLines},
        {"LevelTxt", LevelCards}}},
      {"UIStart", {"Sound", "Shake", "More"}, {}},
      {"UIPause", {}, {}},
      {"UIPass", {}, {{"RewardNum", [] { return std::vector<std::string>{"X 9999"}; }}}},
      {"UIRevive", {}, {}},
      {"UIShop",
       {},
       {{"CoinTxt", [] { return std::vector<std::string>{"99999"}; }},
        {"LevelTxt", [] { return std::vector<std::string>{"999"}; }},
        {"Description", [] { return ShopTexts(true); }},
        {"UnLockTxt", [] { return ShopTexts(false); }}}},
      {"UISkin", {}, {}},
      {"UILead", {}, {}},
      {"UISpeed", {}, {}},
      {"UISettings",
       {},
       {{"MusicValue", [] { return std::vector<std::string>{"100 %"}; }},
        {"StickSizeText", [] {
           std::vector<std::string> sizes;
           for (std::string_view term : game::UISettings::kStickSizeTerms)
             sizes.emplace_back(engine::Localization::Get(term));
           return sizes;
         }}}},
      {"UIRank",
       {},
       {{"Notice", RankingNotices},
        {"PlayText", [] { return std::vector<std::string>{Term("DailyPlay"), Term("DailyRetry")}; }},
        {"AttemptText (0)", [] { return std::vector<std::string>{Term("NoAttemptYet"), "3.  " + game::UIRank::ScoreLine({1200, 9999})}; }},
        {"PastText (0)", [] { return std::vector<std::string>{Term("NoPastDays"), "2026-12-26   " + game::UIRank::ScoreLine({1200, 9999})}; }}},
       [](game::UIBase& panel) { FillRanking(panel, false); }},
      {"UIRank",
       {},
       {{"WorldLine", WorldLines},
        {"WorldRank", [] { return std::vector<std::string>{Term("WorldNoRank"), Term("WorldRank") + " 99999   " + game::UIRank::ScoreLine({1200, 9999})}; }}},
       [](game::UIBase& panel) { FillRanking(panel, true); }},
  };
  return views;
}

std::string PathOf(const SceneObject* o) {
  std::string path = o->name;
  for (const engine::Transform* t = o->transform()->parent(); t && !t->gameObject()->GetComponent<game::UIBase>();
       t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
  for (const engine::Transform* t = b->transform()->parent(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

template <class T>
void Collect(SceneObject* o, std::vector<T*>& out) {
  if (!o->activeInHierarchy()) return;
  if (T* c = o->GetComponent<T>()) out.push_back(c);
  for (engine::Transform* child : o->transform()->children()) Collect(child->gameObject(), out);
}

class PanelLayout : public testing_support::GameSceneTest,
                    public ::testing::WithParamInterface<std::tuple<Shape, const char*>> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    std::string error;
    for (const char* font : kFonts) ASSERT_TRUE(glyphs_.AddFont(font, error)) << error;
    shape_ = std::get<0>(GetParam());
    engine::Screen::SetSize(shape_.width, shape_.height);
    screen_ = {float(shape_.width), float(shape_.height)};
    engine::Application::SetSystemLanguage(std::get<1>(GetParam()));
    SkipTutorial();
    WriteFile("Coin.json", "{\"CoinCount\":99999}\n");
    if (LargeText()) WriteFile("Settings.json", "{\"LargeText\":true}\n");
    LoadGameScene();
  }
  virtual bool LargeText() const { return false; }
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    engine::Application::SetSystemLanguage("");
    GameSceneTest::TearDown();
  }

  // The laid-out size of TEXT as WIDGET draws it: widest line and block height, screen pixels.
  engine::Vec2 Measure(const engine::Text& widget, const std::string& text, float scale, float boxWidth) {
    const float k = float(widget.fontSize) * scale / engine::GlyphAtlas::kBasePx;
    engine::TextLayout layout;
    engine::LayoutText(
        text, [&](uint32_t cp) { return glyphs_.Advance(cp) * k; }, widget.wrap ? boxWidth : 0, engine::TextAlign::Left,
        layout);
    for (size_t i = 0; i < text.size();) {
      const uint32_t cp = engine::NextCodepoint(text, i);
      if (cp > ' ') { EXPECT_GT(glyphs_.Advance(cp), 0) << "no font draws U+" << std::hex << cp << " of " << text; }
    }
    return {layout.width, glyphs_.lineHeight() * k * widget.lineSpacing * float(layout.lines())};
  }

  // The rectangle the glyphs of a block of SIZE take in R, placed by the text's alignment.
  static Rect Block(const engine::Text& text, Rect r, engine::Vec2 size) {
    const int a = int(text.alignment);
    const float across = a % 3 == 0 ? 0 : a % 3 == 1 ? 0.5f : 1;
    const float up = a / 3 == 0 ? 1 : a / 3 == 1 ? 0.5f : 0;
    return {r.x + (r.width - size.x) * across, r.y + (r.height - size.y) * up, size.x, size.y};
  }

  // Pictures and texts drawn after TEXT that cover its glyphs, other than its own children.
  void CheckUncovered(const std::vector<engine::Graphic*>& drawn, const engine::Text& text, Rect block,
                      const std::string& content) {
    auto at = std::find(drawn.begin(), drawn.end(), &text);
    for (auto later = at + 1; at != drawn.end() && later != drawn.end(); ++later) {
      const SceneObject* o = (*later)->gameObject();
      if ((*later)->color.a <= 0 || IsAncestor(text.gameObject(), o)) continue;
      const Rect r = engine::WidgetScreenRect(*o, screen_);
      const float w = std::min(block.xMax(), r.xMax()) - std::max(block.x, r.x);
      const float h = std::min(block.yMax(), r.yMax()) - std::max(block.y, r.y);
      EXPECT_FALSE(w > kSlack && h > kSlack)
          << PathOf(o) << " is drawn over \"" << content << "\" of " << PathOf(text.gameObject());
    }
  }

  void CheckTexts(SceneObject* panel, const View& view) {
    std::vector<engine::Text*> texts;
    Collect(panel, texts);
    std::vector<engine::Graphic*> drawn;  // in drawing order
    Collect(panel, drawn);
    for (engine::Text* text : texts) {
      std::vector<std::string> contents{text->text};
      for (const Contents& c : view.contents)
        if (text->gameObject()->name == c.widget) contents = c.texts();
      const Rect r = engine::WidgetScreenRect(*text->gameObject(), screen_);
      const engine::Canvas* canvas = engine::CanvasOf(*text->gameObject());
      const float base = canvas->ScaleFactor(screen_);
      for (const std::string& content : contents) {
        if (content.empty()) continue;
        // Larger texts are drawn at the size the renderer grows them to.
        const float grownPx = renderer_.GrownFontPx(content, float(text->fontSize) * base, canvas->textScale,
                                                    {r.width, r.height}, text->wrap, text->lineSpacing);
        const float scale = grownPx / float(text->fontSize);
        if (canvas->textScale > 1) grown_ += grownPx > float(text->fontSize) * base * 1.05f;
        const engine::Vec2 size = Measure(*text, content, scale, r.width);
        EXPECT_LE(size.x, r.width + kSlack)
            << PathOf(text->gameObject()) << " \"" << content << "\" is wider than its box";
        EXPECT_LE(size.y, r.height + kSlack) << PathOf(text->gameObject()) << " \"" << content << "\" needs "
                                             << size.y / scale << " of " << r.height / scale << " units of height";
        CheckUncovered(drawn, *text, Block(*text, r, size), content);
      }
    }
  }

  void CheckTappables(SceneObject* panel) {
    std::vector<engine::Selectable*> all;
    Collect(panel, all);
    std::vector<std::pair<SceneObject*, Rect>> tappable;
    for (engine::Selectable* s : all) {
      if (!s->interactable) continue;  // a gauge, a page mark: never operated
      SceneObject* o = s->gameObject();
      Rect r = engine::WidgetScreenRect(*o, screen_);
      Rect clip;
      if (engine::ClipRectOf(*o, screen_, clip)) {
        const bool seen = r.x < clip.xMax() && r.xMax() > clip.x && r.y < clip.yMax() && r.yMax() > clip.y;
        if (!seen) continue;  // on a page scrolled away
        EXPECT_TRUE(r.x >= clip.x - kSlack && r.xMax() <= clip.xMax() + kSlack && r.y >= clip.y - kSlack &&
                    r.yMax() <= clip.yMax() + kSlack)
            << PathOf(o) << " is cut by its scroll view";
      }
      const float scale = engine::CanvasOf(*o)->ScaleFactor(screen_);
      EXPECT_GE(r.width / scale, kMinTap - 0.01f) << PathOf(o);
      EXPECT_GE(r.height / scale, kMinTap - 0.01f) << PathOf(o);
      EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= screen_.x + kSlack && r.yMax() <= screen_.y + kSlack)
          << PathOf(o) << " is not wholly on screen: " << r.x << ", " << r.y << " " << r.width << " × " << r.height;
      tappable.emplace_back(o, r);
    }
    for (size_t i = 0; i < tappable.size(); ++i)
      for (size_t j = i + 1; j < tappable.size(); ++j) {
        auto [a, ra] = tappable[i];
        auto [b, rb] = tappable[j];
        if (IsAncestor(a, b) || IsAncestor(b, a)) continue;  // a caption that is a button of its own
        const float w = std::min(ra.xMax(), rb.xMax()) - std::max(ra.x, rb.x);
        const float h = std::min(ra.yMax(), rb.yMax()) - std::max(ra.y, rb.y);
        EXPECT_FALSE(w > kSlack && h > kSlack) << PathOf(a) << " overlaps " << PathOf(b);
      }
  }

  engine::GlyphAtlas glyphs_;
  Shape shape_{};
  engine::Vec2 screen_{0};
  engine::UiRenderer renderer_{glyphs_, 100};
  int grown_ = 0;  // texts drawn larger than their own size
};

TEST_P(PanelLayout, EveryPanelFitsItsTextsAndKeepsItsButtonsApartWholeAndLargeEnough) {
  ASSERT_EQ(engine::Localization::currentLanguage(), std::get<1>(GetParam()));
  for (const View& view : Views()) {
    SCOPED_TRACE(view.panel);
    engine::Time::SetTimeScale(1);  // the level-passed panel stops the clock its successors slide in by
    game::UIBase* panel = ui().Show(view.panel, true);
    ASSERT_NE(panel, nullptr);
    Step(2 * 60);  // a panel that slides in has arrived
    for (const char* name : view.shownToo) {
      engine::Transform* part = game::Helper::FindChild(panel->transform(), name);
      ASSERT_NE(part, nullptr) << name;
      part->gameObject()->SetActive(true);
    }
    if (view.fill) view.fill(*panel);
    CheckTexts(panel->gameObject(), view);
    CheckTappables(panel->gameObject());
  }
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, PanelLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param)) + "_" + std::get<0>(info.param).name;
                         });

// The settings page's larger texts still fit every panel, on the narrowest and the tallest phone.
class PanelLayoutLargeText : public PanelLayout {
  bool LargeText() const override { return true; }
};

TEST_P(PanelLayoutLargeText, EveryPanelFitsItsLargerTexts) {
  ASSERT_GT(engine::CanvasOf(*Widget("StartButton"))->textScale, 1) << "the setting is read";
  for (const View& view : Views()) {
    SCOPED_TRACE(view.panel);
    engine::Time::SetTimeScale(1);
    game::UIBase* panel = ui().Show(view.panel, true);
    ASSERT_NE(panel, nullptr);
    Step(2 * 60);
    for (const char* name : view.shownToo) {
      engine::Transform* part = game::Helper::FindChild(panel->transform(), name);
      ASSERT_NE(part, nullptr) << name;
      part->gameObject()->SetActive(true);
    }
    if (view.fill) view.fill(*panel);
    CheckTexts(panel->gameObject(), view);
  }
  EXPECT_GT(grown_, 20) << "most texts have room to grow";
}

constexpr Shape kPhones[] = {{"9x16", 540, 960}, {"9x21", 1080, 2520}};
INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, PanelLayoutLargeText,
                         ::testing::Combine(::testing::ValuesIn(kPhones), ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param)) + "_" + std::get<0>(info.param).name;
                         });

}  // namespace
