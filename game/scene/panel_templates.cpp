// The panels, laid out for a portrait phone screen (540 × 960 canvas units). Every descendant the
// panel classes look up by name is here; captions that no code sets are set here.
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/scene/templates.h"
#include "game/scene/ui_builder.h"
#include "game/ui/scroll_page.h"
#include "game/ui/scroll_page_mark.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

using namespace ui_builder;
using engine::Vec2;

constexpr Vec2 kBigButton{280, 90};

void Backdrop(engine::Scene& s, engine::SceneObject* root, engine::Color color = kDim) {
  Picture(Fill(s, "Mask", root), color);  // a raycast target: presses on the panel never steer
}

// A panel over a dimmed screen with a box in the middle; returns the box.
engine::SceneObject* Dialog(engine::Scene& s, std::string_view name, Vec2 size) {
  engine::SceneObject* root = PanelRoot(s, name);
  Backdrop(s, root);
  engine::SceneObject* box = Node(s, "Panel", root, At(kCentre, {0, 40}, size));
  Picture(box, kPanelColor);
  return box;
}

engine::SceneObject* RootOf(engine::SceneObject* box) { return box->transform()->parent()->gameObject(); }

engine::SceneObject* BuildUIMain(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIMain");
  MakeButton(s, "BackButton", root, At(kTopLeft, {50, -50}, {70, 70}), "<");
  MakeButton(s, "PauseButton", root, At(kTopRight, {-50, -50}, {70, 70}), "II");
  Picture(Node(s, "CoinIcon", root, At(kTopLeft, {115, -50}, {36, 36})), engine::Color::White(), "Sprite/UI/Icon/Coin",
          false);
  Label(Node(s, "CoinNum", root, At(kTopLeft, {190, -50}, {110, 50})), "0", 30);
  Label(Node(s, "Level", root, At(kTop, {0, -50}, {120, 50})), "1", 34);
  Picture(Node(s, "LifeImage", root, At(kTopRight, {-150, -50}, {40, 40})), engine::Color::White(),
          "Sprite/UI/Icon/Heart", false);
  Label(Node(s, "LifeTxt", root, At(kTopRight, {-112, -50}, {40, 40})), "1", 28);
  engine::Slider* gauge = MakeSlider(s, "Slider", root, At(kTop, {0, -100}, {300, 18}), 0, 1, 0);
  gauge->interactable = false;
  gauge->GetComponent<engine::Image>()->raycastTarget = false;  // a gauge, not a control
  Label(Node(s, "PassLevel", root, At(kTop, {0, -140}, {500, 40})), "", 26);
  engine::Button* card = MakeButton(s, "LevelButton", root, At(kCentre, {0, 120}, {440, 220}), {}, kPanelColor);
  Label(Fill(s, "LevelTxt", card->gameObject()), "", 34);
  return root;
}

engine::SceneObject* BuildUIStart(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIStart");
  Picture(Fill(s, "BG", root), {0.16f, 0.2f, 0.3f, 1}, "Sprite/UI/White");
  Picture(Node(s, "PlayerCar", root, At(kCentre, {0, 0}, {150, 260})), engine::Color::White(),
          "Sprite/UI/ShopUI/Car/Car0", false);
  MakeButton(s, "StartButton", root, At(kBottom, {0, 230}, kBigButton), "START");
  MakeButton(s, "ShopButton", root, At(kBottomLeft, {90, 100}, {130, 90}), "SHOP");
  MakeButton(s, "RankBuuton", root, At(kBottom, {0, 100}, {130, 90}), "RANK");
  MakeButton(s, "SettingButton", root, At(kBottomRight, {-90, 100}, {130, 90}), "SET");
  MakeButton(s, "Test", root, At(kTopLeft, {70, -60}, {110, 70}), "TEST");
  MakeButton(s, "SupportButton", root, At(kTopRight, {-70, -60}, {110, 70}), "LIKE");
  MakeToggle(s, "Sound", root, At(kBottomRight, {-90, 200}, {90, 70}));
  MakeToggle(s, "Shake", root, At(kBottomRight, {-90, 285}, {90, 70}));
  Label(Node(s, "coming", root, At(kBottom, {0, 165}, {320, 40})), "", 26);
  // The guided visit points at the shop button; the backdrop only darkens, it takes no presses.
  Picture(Fill(s, "FigurePanl", root), {0, 0, 0, 0.35f}, {}, false);
  Picture(Node(s, "figure", root, At(kBottomLeft, {90, 190}, {80, 80})), engine::Color::White(), "Sprite/UI/Hand",
          false);
  return root;
}

engine::SceneObject* BuildUIPause(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIPause");
  Backdrop(s, root);
  Picture(Node(s, "LogoImage", root, At(kCentre, {0, 170}, {220, 220})), engine::Color::White(), {}, false);
  engine::Button* go = MakeButton(s, "ContinueButton", root, At(kCentre, {0, -40}, kBigButton));
  Label(Fill(s, "Continue", go->gameObject()), "Continue", 30);
  MakeButton(s, "ExitButton", root, At(kCentre, {0, -150}, kBigButton), "EXIT");
  return root;
}

engine::SceneObject* BuildUIPass(engine::Scene& s) {
  engine::SceneObject* box = Dialog(s, "UIPass", {440, 380});
  Picture(Node(s, "CoinIcon", box, At(kCentre, {-70, 60}, {60, 60})), engine::Color::White(), "Sprite/UI/Icon/Coin",
          false);
  Label(Node(s, "RewardNum", box, At(kCentre, {40, 60}, {160, 60})), "X 0", 40);
  engine::Button* next = MakeButton(s, "BackButton", box, At(kCentre, {0, -100}, kBigButton));
  engine::SceneObject* caption = Fill(s, "BackText", next->gameObject());
  Label(caption, ">>", 34);
  caption->AddComponent<engine::Button>();
  return RootOf(box);
}

engine::SceneObject* BuildUIRevive(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIRevive");
  Backdrop(s, root);
  engine::Image* gauge =
      Picture(Node(s, "fillImage", root, At(kCentre, {0, 180}, {200, 200})), kButtonColor, {}, false);
  gauge->fillMethod = engine::Image::FillMethod::Radial360;
  engine::Button* revive = MakeButton(s, "ReviveButton", root, At(kCentre, {0, -20}, kBigButton));
  Label(Fill(s, "RevivieText", revive->gameObject()), engine::Localization::Text("Revive"), 30);
  engine::Button* restart = MakeButton(s, "Restart", root, At(kCentre, {0, -130}, kBigButton));
  Label(Fill(s, "RestartText", restart->gameObject()), engine::Localization::Text("Restart"), 30);
  MakeButton(s, "NoRevive", root, At(kBottom, {0, 120}, {200, 70}), "X", {0.6f, 0.6f, 0.65f, 1});
  return root;
}

// One shop item: background, the picture (tapped), the lock over it and the chosen mark.
void BuildItem(engine::Scene& s, engine::SceneObject* page, int i, Vec2 at) {
  engine::SceneObject* item = Node(s, "Skin (" + std::to_string(i) + ")", page, At(engine::Vec2(0, 1), at, {200, 150}));
  Picture(Fill(s, "BgImage", item), engine::Color::White(), "Sprite/UI/ItemBg");
  engine::SceneObject* picture = Node(s, "SkinImage", item, At(kCentre, {0, 0}, {110, 130}));
  Picture(picture, engine::Color::White());
  picture->AddComponent<engine::Button>();
  Picture(Node(s, "isHaveImage", item, At(kCentre, {0, 0}, {50, 50})), engine::Color::White(), "Sprite/UI/Icon/Lock",
          false);
  Picture(Node(s, "isCheckImage", item, At(kBottomRight, {-25, 25}, {40, 40})), engine::Color::White(),
          "Sprite/UI/Icon/Check", false);
}

// Pages of two columns and three rows: cars 0-5, 6-11, 12-15, the expressions, the exhausts.
constexpr int kPageWidth = 500;
constexpr int kPageFirst[] = {0, 6, 12, 16, 21, kSkinCount};
constexpr int kPages = 5;

engine::SceneObject* BuildUIShop(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIShop");
  Picture(Fill(s, "BG", root), {0.16f, 0.2f, 0.3f, 1}, "Sprite/UI/White");
  MakeButton(s, "CloseButton", root, At(kTopLeft, {50, -50}, {70, 70}), "X");
  Label(Node(s, "CoinTxt", root, At(kTop, {-80, -50}, {160, 50})), "0", 30);
  Label(Node(s, "LevelTxt", root, At(kTopRight, {-90, -50}, {140, 50})), "1", 30);

  engine::SceneObject* view = Node(s, "ScrollView", root, At(kCentre, {0, 130}, {kPageWidth, 480}));
  Picture(view, {1, 1, 1, 0.06f});  // drags start anywhere on it
  view->AddComponent<engine::RectMask>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* pager = view->AddComponent<ScrollPage>();
  pager->smooting = 8;
  engine::SceneObject* content = Node(s, "Content", view, {{0, 0.5f}, {0, 0}, {kPageWidth * kPages, 480}, {0, 0.5f}});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {0, 1};
  contentRect->sizeDelta = {kPageWidth * kPages, 0};
  scroll->content = contentRect;
  for (int p = 0; p < kPages; ++p) {
    engine::SceneObject* page = Node(s, "Page (" + std::to_string(p) + ")", content,
                                     {{0, 0.5f}, {float(p * kPageWidth), 0}, {kPageWidth, 480}, {0, 0.5f}});
    for (int i = kPageFirst[p]; i < kPageFirst[p + 1]; ++i) {
      int k = i - kPageFirst[p];
      BuildItem(s, page, i, {140.f + float(k % 2) * 220.f, -85.f - float(k / 2) * 160.f});
    }
  }
  // Car1 is the second item of the first page; the pointer sits on that page, for every direct
  // child of the content is a page to the scroller.
  Picture(Node(s, "skin_figure", content->transform()->GetChild(0)->gameObject(),
               At(engine::Vec2(0, 1), {400, -120}, {70, 70})),
          engine::Color::White(), "Sprite/UI/Hand", false);

  engine::SceneObject* marks = Node(s, "PageMarks", root, At(kCentre, {0, -135}, {200, 24}));
  auto* group = marks->AddComponent<engine::ToggleGroup>();
  auto* mark = marks->AddComponent<ScrollPageMark>();
  mark->scrollPage = pager;
  mark->toggleGroup = group;
  for (int p = 0; p < kPages; ++p) {
    engine::Toggle* dot = MakeToggle(s, "Mark (" + std::to_string(p) + ")", marks,
                                     At(engine::Vec2(0, 0.5f), {20.f + 40.f * float(p), 0}, {20, 20}));
    dot->interactable = false;
    dot->GetComponent<engine::Image>()->raycastTarget = false;
    dot->SetGroup(group);
    mark->toggleList.push_back(dot);
  }

  Picture(Node(s, "DescriptionBg", root, At(kBottom, {0, 290}, {480, 70})), kPanelColor, {}, false);
  Label(Node(s, "Description", root, At(kBottom, {0, 290}, {460, 70})), "", 24);
  Picture(Node(s, "UnlockTxtBg", root, At(kBottom, {0, 205}, {480, 60})), kPanelColor, {}, false);
  Label(Node(s, "UnLockTxt", root, At(kBottom, {0, 205}, {460, 60})), "", 24);
  MakeButton(s, "UnLockButton", root, At(kBottom, {0, 100}, kBigButton), "UNLOCK");
  Picture(Node(s, "unlock_figure", root, At(kBottom, {170, 100}, {70, 70})), engine::Color::White(), "Sprite/UI/Hand",
          false);
  Picture(Node(s, "close_figure", root, At(kTopLeft, {120, -60}, {70, 70})), engine::Color::White(), "Sprite/UI/Hand",
          false);
  return root;
}

engine::SceneObject* BuildUISkin(engine::Scene& s) {
  engine::SceneObject* box = Dialog(s, "UISkin", {440, 420});
  Picture(Node(s, "Car1", box, At(kCentre, {0, 60}, {120, 200})), engine::Color::White(), "Sprite/UI/ShopUI/Car/Car1",
          false);
  MakeButton(s, "CloseButton", box, At(kCentre, {0, -140}, {240, 80}), "OK");
  return RootOf(box);
}

engine::SceneObject* BuildUILead(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UILead");
  // No backdrop: a press beside the hint reaches the stick.
  Picture(Fill(s, "Panel", root), kDim, {}, false);
  engine::SceneObject* hint = Node(s, "lead", root, At(kBottom, {0, 220}, {140, 140}));
  Picture(hint, {1, 1, 1, 0.25f});
  Picture(Node(s, "Hand", hint, At(kCentre, {20, -20}, {90, 90})), engine::Color::White(), "Sprite/UI/Hand");
  return root;
}

engine::SceneObject* BuildUISpeed(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UISpeed");
  Backdrop(s, root, kPanelColor);
  struct Row {
    const char *label, *slider, *text;
    float max, value;
  } rows[] = {{"Car speed", "PSpeedSlider", "PSpeenText", 20, 5},
              {"Car turn", "PTurnSlider", "PTurnText", 20, 5},
              {"Enemy speed", "ESpeedSlider", "ESpeenText", 20, 4},
              {"Enemy turn", "ETurnSlider", "ETurnText", 20, 3}};
  for (int i = 0; i < 4; ++i) {
    float y = 250.f - 120.f * float(i);
    Label(Node(s, std::string(rows[i].label) + " Label", root, At(kCentre, {0, y + 35}, {400, 36})), rows[i].label, 26);
    MakeSlider(s, rows[i].slider, root, At(kCentre, {-40, y}, {320, 30}), 0, rows[i].max, rows[i].value);
    std::string start;
    AppendOneDecimal(start, rows[i].value);
    Label(Node(s, rows[i].text, root, At(kCentre, {180, y}, {90, 36})), start, 26);
  }
  MakeButton(s, "CloseButton", root, At(kBottom, {0, 120}, kBigButton), "OK");
  return root;
}

}  // namespace

engine::Template UIMainTemplate() { return BuildUIMain; }
engine::Template UIStartTemplate() { return BuildUIStart; }
engine::Template UIPauseTemplate() { return BuildUIPause; }
engine::Template UIPassTemplate() { return BuildUIPass; }
engine::Template UIReviveTemplate() { return BuildUIRevive; }
engine::Template UIShopTemplate() { return BuildUIShop; }
engine::Template UISkinTemplate() { return BuildUISkin; }
engine::Template UILeadTemplate() { return BuildUILead; }
engine::Template UISpeedTemplate() { return BuildUISpeed; }

}  // namespace game
