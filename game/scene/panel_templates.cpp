// The panels, laid out for a portrait phone screen (540 × 960 canvas units). Every descendant the
// panel classes look up by name is here; captions that no code sets are set here.
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/scene/art.h"
#include "game/scene/templates.h"
#include "game/scene/ui_builder.h"
#include "game/core/save_settings.h"
#include "game/ui/edge_markers.h"
#include "game/ui/scroll_page.h"
#include "game/ui/scroll_page_mark.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_rank.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

using namespace ui_builder;
using engine::Vec2;

constexpr Vec2 kBigButton{280, 96};
constexpr Vec2 kRoundButton{84, 84};
constexpr engine::Color kScreenColor{0.14f, 0.19f, 0.3f, 1};
constexpr float kTopHud = 196;  // the top bar, the gun gauge and the goal line, canvas units
constexpr int kMarkers = 8;     // more than the spawner ever keeps alive
constexpr engine::Color kMarkerColor{1, 0.2f, 0.2f, 1};

// Call this before adding a panel's other children. Siblings are drawn in the order they are
// created, so a backdrop made later would cover the widgets instead of lying behind them.
void Backdrop(engine::Scene& s, engine::SceneObject* root, engine::Color color = kDim) {
  Picture(Fill(s, "Mask", root), color);  // a raycast target: presses on the panel never steer
}

// A panel over a dimmed screen with a box in the middle; returns the box.
engine::SceneObject* Dialog(engine::Scene& s, std::string_view name, Vec2 size) {
  engine::SceneObject* root = PanelRoot(s, name);
  Backdrop(s, root);
  engine::SceneObject* box = Node(s, "Panel", root, At(kCentre, {0, 40}, size));
  Picture(box, engine::Color::White(), "Sprite/UI/Panel");
  return box;
}

// HUD texts lie over the road, its white crosswalks and yellow blocks: a dark rim keeps them read.
engine::Text* Outlined(engine::Text* label) {
  label->outlineColor = {0.05f, 0.06f, 0.1f, 0.9f};
  label->outlineWidth = 2;
  return label;
}

// Valid for a box made by Dialog, which hangs directly under the panel root; from a deeper node
// one step up would give some inner node. Returning the box itself as the panel would leave the
// backdrop out.
engine::SceneObject* RootOf(engine::SceneObject* box) { return box->transform()->parent()->gameObject(); }

engine::Text* LeftLabel(engine::SceneObject* o, std::string_view text, int size) {
  engine::Text* label = Label(o, text, size);
  label->alignment = engine::TextAnchor::MiddleLeft;
  return label;
}

// A round button with an icon on it.
engine::Button* IconButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view round, std::string_view icon) {
  // The button gets an empty caption because the icon takes its place. The icon is a child, so it
  // moves and hides with the button; on a 64 unit button it measures 64 × 0.56 = 35.84 units and
  // sits 3 units above the centre.
  engine::Button* button = MakeButton(s, name, parent, place, {}, round);
  Glyph(s, button->gameObject(), icon, place.size * 0.56f, {0, 3});
  return button;
}

engine::SceneObject* BuildUIMain(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIMain");
  root->AddComponent<engine::SafeArea>();  // the HUD clear of a notch and the home bar
  // The top bar: back, coins, the level on its ribbon, lives, pause. The balance has room for five
  // digits left of the ribbon, however wide the screen.
  Picture(Node(s, "TopBar", root, At(kTop, {0, -55}, {540, 110})), {0.08f, 0.1f, 0.16f, 0.55f}, {}, false);
  // On a 540 unit wide canvas the back button spans 14 to 78, the coin 84 to 116, its number 121
  // to 201 and the ribbon 208 to 332. On the right the heart spans 382 to 414, the lives 418 to
  // 454 and the pause button 462 to 526, so widening one of them means moving its neighbours.
  IconButton(s, "BackButton", root, At(kTopLeft, {46, -50}, {64, 64}), kRoundBlue, "Sprite/UI/Icon/Home");
  IconButton(s, "PauseButton", root, At(kTopRight, {-46, -50}, {64, 64}), kRoundOrange, "Sprite/UI/Icon/Pause");
  Picture(Node(s, "CoinIcon", root, At(kTopLeft, {100, -50}, {32, 32})), engine::Color::White(), "Sprite/UI/Icon/Coin",
          false);
  Outlined(LeftLabel(Node(s, "CoinNum", root, At(kTopLeft, {161, -50}, {80, 50})), "0", 24));
  Picture(Node(s, "Ribbon", root, At(kTop, {0, -48}, {124, 56})), engine::Color::White(), "Sprite/UI/Ribbon", false);
  Label(Node(s, "Level", root, At(kTop, {0, -44}, {90, 50})), "1", 30);
  Picture(Node(s, "LifeImage", root, At(kTopRight, {-142, -50}, {32, 32})), engine::Color::White(),
          "Sprite/UI/Icon/Heart", false);
  Outlined(LeftLabel(Node(s, "LifeTxt", root, At(kTopRight, {-104, -50}, {36, 40})), "1", 26));
  engine::Slider* gauge = MakeSlider(s, "Slider", root, At(kTop, {0, -130}, {320, 22}), 0, 1, 0);
  // Two separate switches: interactable stops the slider from being dragged, while the raycast
  // flag decides whether it catches the press. With only the first one off, a thumb landing on the
  // gauge would not steer.
  gauge->interactable = false;
  gauge->GetComponent<engine::Image>()->raycastTarget = false;  // a gauge, not a control
  Outlined(Label(Node(s, "PassLevel", root, At(kTop, {0, -170}, {500, 40})), "", 26));
  engine::Button* card =
      MakeButton(s, "LevelButton", root, At(kCentre, {0, 120}, {440, 240}), {}, "Sprite/UI/LevelCard");
  engine::SceneObject* caption = Fill(s, "LevelTxt", card->gameObject());
  // Insets from the card's edges: 120 left, 30 right, 20 above and below. On the 440 × 240 card
  // that leaves the text 290 × 200 units.
  caption->GetComponent<engine::RectTransform>()->SetOffsetMin({120, 20});
  caption->GetComponent<engine::RectTransform>()->SetOffsetMax({-30, -20});
  Label(caption, "", 32);  // right of the card's flag
  // Last, so drawn over the HUD's widgets (and under every other panel): the markers of chasers
  // beyond the edge, kept in the play area below the top bars.
  engine::SceneObject* layer = Fill(s, "Markers", root);
  // The goal line is centred 170 below the top and is 40 high, so it ends at 190; starting the
  // layer at 196 leaves a gap of 6. Raise kTopHud along with anything added under the goal line.
  layer->GetComponent<engine::RectTransform>()->SetOffsetMax({0, -kTopHud});
  auto* markers = layer->AddComponent<EdgeMarkers>();
  for (int i = 0; i < kMarkers; ++i) {
    engine::SceneObject* marker =
        Node(s, "Marker (" + std::to_string(i) + ")", layer, At(kBottomLeft, {0, 0}, {56, 56}));
    markers->markers.push_back(Picture(marker, kMarkerColor, art::kMarker, false));
    marker->SetActive(false);
  }
  return root;
}

engine::SceneObject* BuildUIStart(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIStart");
  Picture(Fill(s, "BG", root), kScreenColor, "Sprite/UI/White");
  Picture(Node(s, "Logo", root, At(kTop, {0, -230}, {440, 220})), engine::Color::White(), "Sprite/UI/Logo", false);
  Picture(Node(s, "PlayerCar", root, At(kCentre, {0, -10}, {130, 230})), engine::Color::White(),
          "Sprite/UI/ShopUI/Car/Car0", false);
  LocalizeCaption(MakeButton(s, "StartButton", root, At(kBottom, {0, 250}, kBigButton), "START", kGreenButton),
                  "Start");
  // One row per button: node name, offset from the middle, disc, icon, built-in caption and the
  // term that Localize ties to it. The names are lookup keys for the panel class, so a name
  // changed here, even by a letter, has to change there too.
  struct Corner {
    const char* name;
    float x;
    std::string_view round, icon;
    const char *caption, *term;
  } corners[] = {{"ShopButton", -170, kRoundOrange, "Sprite/UI/Icon/Shop", "SHOP", "Shop"},
                 {"RankBuuton", 0, kRoundBlue, "Sprite/UI/Icon/Trophy", "RANK", "Rank"},
                 {"SettingButton", 170, kRoundGreen, "Sprite/UI/Icon/Gear", "SET", "Set"}};
  for (const Corner& c : corners) {
    engine::Button* b = IconButton(s, c.name, root, At(kBottom, {c.x, 125}, {96, 96}), c.round, c.icon);
    // The caption hangs below its button: its centre is 18 units under the button's lower edge and
    // it is 30 high, so it begins 3 units down. Captions are 130 wide and buttons 170 apart, which
    // leaves 40 units between neighbours.
    Localize(Label(Node(s, "Caption", b->gameObject(), At(kBottom, {0, -18}, {130, 30})), c.caption, 22), c.term);
  }
  // The top corners clear of a notch; the backdrop still reaches the edges.
  IconButton(s, "Test", root, At(kTopLeft, {55, -55}, kRoundButton), kRoundRed, "Sprite/UI/Icon/Gun")
      ->gameObject()->AddComponent<engine::SafeArea>();
  IconButton(s, "SupportButton", root, At(kTopRight, {-55, -55}, kRoundButton), kRoundBlue, "Sprite/UI/Icon/ThumbUp")
      ->gameObject()->AddComponent<engine::SafeArea>();
  engine::Toggle* sound = MakeToggle(s, "Sound", root, At(kBottomRight, {-80, 390}, {110, 64}));
  // As a child of the toggle the icon shows and hides with it. The toggle's left edge is 55 units
  // from its centre and the icon spans 60 to 100 on that side, which leaves 5 units between them.
  Glyph(s, sound->gameObject(), "Sprite/UI/Icon/SoundOn", {40, 40}, {-80, 0});
  engine::Toggle* shake = MakeToggle(s, "Shake", root, At(kBottomRight, {-80, 470}, {110, 64}));
  Glyph(s, shake->gameObject(), "Sprite/UI/Icon/VibrationOn", {40, 40}, {-80, 0});
  // Beside the two toggles, shown with them: the page of further settings.
  LocalizeCaption(MakeButton(s, "More", root, At(kBottomRight, {-80, 550}, {110, 64}), "MORE", kBlueButton), "More");
  Label(Node(s, "coming", root, At(kBottom, {0, 185}, {420, 40})), "", 26);
  // The guided visit points at the shop button; the backdrop only darkens, it takes no presses.
  Picture(Fill(s, "FigurePanl", root), {0, 0, 0, 0.35f}, {}, false);
  // Made after FigurePanl, so the hand is drawn over the darkening and stays bright. It overlaps
  // the shop button, so with raycasts on it would catch some of the presses meant for the button.
  Picture(Node(s, "figure", root, At(kBottom, {-140, 190}, {80, 80})), engine::Color::White(), "Sprite/UI/Hand", false);
  return root;
}

engine::SceneObject* BuildUIPause(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIPause");
  Backdrop(s, root);
  Picture(Node(s, "Card", root, At(kCentre, {0, 40}, {440, 620})), engine::Color::White(), "Sprite/UI/PanelDark",
          false);
  Picture(Node(s, "LogoImage", root, At(kCentre, {0, 190}, {220, 220})), engine::Color::White(), {}, false);
  engine::Button* go = MakeButton(s, "ContinueButton", root, At(kCentre, {0, -30}, kBigButton), {}, kGreenButton);
  go->cancels = true;  // Esc on the pause goes back to play
  // The text is a child with its own name instead of MakeButton's caption, so it can be found by
  // that name. Raising its bottom edge by 6 moves the middle of the text area up by 3 units, the
  // same lift IconButton gives its icons.
  engine::SceneObject* caption = Fill(s, "Continue", go->gameObject());
  caption->GetComponent<engine::RectTransform>()->SetOffsetMin({0, 6});
  Localize(Label(caption, "Continue", 32), "continue");
  LocalizeCaption(MakeButton(s, "ExitButton", root, At(kCentre, {0, -150}, kBigButton), "EXIT", kRedButton), "Exit");
  return root;
}

engine::SceneObject* BuildUIPass(engine::Scene& s) {
  engine::SceneObject* box = Dialog(s, "UIPass", {440, 380});
  // The star's centre is 10 units under the box's top edge and the star is 120 high, so 50 units
  // of it stand out above the box.
  Picture(Node(s, "Star", box, At(kTop, {0, -10}, {120, 120})), engine::Color::White(), "Sprite/UI/Icon/Star", false);
  Picture(Node(s, "CoinIcon", box, At(kCentre, {-80, 30}, {64, 64})), engine::Color::White(), "Sprite/UI/Icon/Coin",
          false);
  Label(Node(s, "RewardNum", box, At(kCentre, {40, 30}, {180, 60})), "X 0", 40, kInkColor);
  engine::Button* next = MakeButton(s, "BackButton", box, At(kCentre, {0, -110}, kBigButton), {}, kGreenButton);
  next->cancels = true;
  engine::SceneObject* caption = Fill(s, "BackText", next->gameObject());
  caption->GetComponent<engine::RectTransform>()->SetOffsetMin({0, 6});
  Localize(Label(caption, "NEXT", 34), "Next");
  caption->AddComponent<engine::Button>();
  return RootOf(box);
}

engine::SceneObject* BuildUIRevive(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIRevive");
  Backdrop(s, root);
  Picture(Node(s, "Card", root, At(kCentre, {0, 60}, {440, 600})), engine::Color::White(), "Sprite/UI/Panel", false);
  // A clock face: the dark ring, and the gauge counting down over it as a pie.
  Picture(Node(s, "Ring", root, At(kCentre, {0, 210}, {214, 214})), {0.2f, 0.22f, 0.3f, 1}, {}, false)->fillMethod =
      engine::Image::FillMethod::Radial360;
  engine::Image* gauge =
      Picture(Node(s, "fillImage", root, At(kCentre, {0, 210}, {190, 190})), kButtonColor, {}, false);
  // The gauge is 190 across on a ring of 214, so a band of 12 units stays in sight all round it,
  // even when the gauge is full.
  gauge->fillMethod = engine::Image::FillMethod::Radial360;
  Picture(Node(s, "Heart", root, At(kCentre, {0, 210}, {110, 110})), engine::Color::White(), "Sprite/UI/Icon/Heart",
          false);
  engine::Button* revive = MakeButton(s, "ReviveButton", root, At(kCentre, {0, 20}, kBigButton), {}, kGreenButton);
  Glyph(s, revive->gameObject(), "Sprite/UI/Icon/Video", {46, 46}, {-100, 4});
  engine::SceneObject* reviveText = Fill(s, "RevivieText", revive->gameObject());
  // The 40 unit inset on the left moves the middle of the text area 20 units to the right, away
  // from the icon centred 100 units left of the button's middle. The Restart button uses the same
  // numbers, so the two line up.
  reviveText->GetComponent<engine::RectTransform>()->SetOffsetMin({40, 6});
  Localize(Label(reviveText, "Revive", 30), "Revive");
  engine::Button* restart = MakeButton(s, "Restart", root, At(kCentre, {0, -100}, kBigButton), {}, kOrangeButton);
  Glyph(s, restart->gameObject(), "Sprite/UI/Icon/Restart", {46, 46}, {-100, 4});
  engine::SceneObject* restartText = Fill(s, "RestartText", restart->gameObject());
  restartText->GetComponent<engine::RectTransform>()->SetOffsetMin({40, 6});
  Localize(Label(restartText, "Restart", 30), "Restart");
  IconButton(s, "NoRevive", root, At(kCentre, {0, -205}, {80, 80}), kRoundRed, "Sprite/UI/Icon/Close");
  return root;
}

// One shop item: background, the picture (tapped), the lock over it and the chosen mark.
void BuildItem(engine::Scene& s, engine::SceneObject* page, int i, Vec2 at) {
  // The number in the name is the skin's index across the whole shop, not its place on the page:
  // the first item of the third page is Skin (12).
  engine::SceneObject* item = Node(s, "Skin (" + std::to_string(i) + ")", page, At(engine::Vec2(0, 1), at, {200, 150}));
  Picture(Fill(s, "BgImage", item), engine::Color::White(), "Sprite/UI/ItemBg");
  engine::SceneObject* picture = Node(s, "SkinImage", item, At(kCentre, {0, 0}, {110, 130}));
  Picture(picture, engine::Color::White());
  picture->AddComponent<engine::Button>();
  // The lock lies on the middle of the picture and takes no raycasts, so a tap on it still reaches
  // the Button on SkinImage.
  Picture(Node(s, "isHaveImage", item, At(kCentre, {0, 0}, {50, 50})), engine::Color::White(), "Sprite/UI/Icon/Lock",
          false);
  Picture(Node(s, "isCheckImage", item, At(kBottomRight, {-25, 25}, {40, 40})), engine::Color::White(),
          "Sprite/UI/Icon/Check", false);
}

// Pages of two columns and three rows: cars 0-5, 6-11, 12-15, the expressions, the exhausts.
constexpr int kPageWidth = 500;
// Page p holds the skins from kPageFirst[p] up to, but not including, kPageFirst[p + 1], so the
// list needs one entry more than kPages; page 2 holds 12 to 15. A page has room for six: the third
// row ends 480 units down, right at the page's bottom edge, and a fourth would be cut off by the
// mask.
constexpr int kPageFirst[] = {0, 6, 12, 16, 21, kSkinCount};
constexpr int kPages = 5;

engine::SceneObject* BuildUIShop(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIShop");
  Picture(Fill(s, "BG", root), kScreenColor, "Sprite/UI/White");
  Picture(Node(s, "TopBar", root, At(kTop, {0, -55}, {540, 110})), {0.08f, 0.1f, 0.16f, 0.55f}, {}, false);
  IconButton(s, "CloseButton", root, At(kTopLeft, {50, -50}, {72, 72}), kRoundRed, "Sprite/UI/Icon/Close")->cancels = true;
  Picture(Node(s, "CoinIcon", root, At(kTop, {-70, -50}, {40, 40})), engine::Color::White(), "Sprite/UI/Icon/Coin",
          false);
  LeftLabel(Node(s, "CoinTxt", root, At(kTop, {10, -50}, {120, 50})), "0", 30);
  Picture(Node(s, "Ribbon", root, At(kTopRight, {-95, -50}, {150, 56})), engine::Color::White(), "Sprite/UI/Ribbon",
          false);
  Label(Node(s, "LevelTxt", root, At(kTopRight, {-95, -46}, {140, 50})), "1", 28);

  // The view is exactly one page wide and its mask cuts off the rest, so with the content resting
  // on a page boundary just that page shows.
  engine::SceneObject* view = Node(s, "ScrollView", root, At(kCentre, {0, 130}, {kPageWidth, 480}));
  Picture(view, {1, 1, 1, 0.05f});  // drags start anywhere on it
  view->AddComponent<engine::RectMask>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* pager = view->AddComponent<ScrollPage>();
  pager->smooting = 8;
  engine::SceneObject* content = Node(s, "Content", view, {{0, 0.5f}, {0, 0}, {kPageWidth * kPages, 480}, {0, 0.5f}});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  // The content stretches to the view's height. With the anchors apart vertically, sizeDelta.y is
  // added to the anchored span, so it has to go from 480 to 0 or the content would be 960 high.
  // The width stays fixed at 5 × 500 = 2500.
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {0, 1};
  contentRect->sizeDelta = {kPageWidth * kPages, 0};
  scroll->content = contentRect;
  for (int p = 0; p < kPages; ++p) {
    engine::SceneObject* page = Node(s, "Page (" + std::to_string(p) + ")", content,
                                     {{0, 0.5f}, {float(p * kPageWidth), 0}, {kPageWidth, 480}, {0, 0.5f}});
    for (int i = kPageFirst[p]; i < kPageFirst[p + 1]; ++i) {
      // k counts within the page: even values go to the left column, odd ones to the right, and
      // every two start a new row. Skin 15 on page 2 has k = 3, so column 1 and row 1: x = 140 +
      // 220 = 360, y = -85 - 160 = -245.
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
  // The dots are added in page order, as nothing else here ties a dot to its page. Five dots, 40
  // units apart and starting at 20, end at 180, so they are centred in the 200 wide row.
  for (int p = 0; p < kPages; ++p) {
    engine::Toggle* dot = MakeToggle(s, "Mark (" + std::to_string(p) + ")", marks,
                                     At(engine::Vec2(0, 0.5f), {20.f + 40.f * float(p), 0}, {20, 20}),
                                     "Sprite/UI/Icon/DotOff", "Sprite/UI/Icon/DotOn");
    dot->interactable = false;
    dot->GetComponent<engine::Image>()->raycastTarget = false;
    dot->SetGroup(group);
    mark->toggleList.push_back(dot);
  }

  Picture(Node(s, "DescriptionBg", root, At(kBottom, {0, 290}, {480, 76})), engine::Color::White(),
          "Sprite/UI/PanelDark", false);
  Label(Node(s, "Description", root, At(kBottom, {0, 290}, {450, 70})), "", 24);
  Picture(Node(s, "UnlockTxtBg", root, At(kBottom, {0, 205}, {480, 64})), engine::Color::White(), "Sprite/UI/PanelDark",
          false);
  Label(Node(s, "UnLockTxt", root, At(kBottom, {0, 205}, {450, 60})), "", 24);
  engine::Button* unlock = LocalizeCaption(
      MakeButton(s, "UnLockButton", root, At(kBottom, {0, 100}, kBigButton), "UNLOCK", kYellowButton), "Unlock");
  Glyph(s, unlock->gameObject(), "Sprite/UI/Icon/Lock", {40, 40}, {-100, 4});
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
  LocalizeCaption(MakeButton(s, "CloseButton", box, At(kCentre, {0, -140}, {240, 84}), "OK", kGreenButton), "OK")
      ->cancels = true;
  return RootOf(box);
}

engine::SceneObject* BuildUILead(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UILead");
  // No backdrop: a press beside the hint reaches the stick.
  Picture(Fill(s, "Panel", root), kDim, {}, false);
  engine::SceneObject* hint = Node(s, "lead", root, At(kBottom, {0, 220}, {140, 140}));
  // Unlike the dimming, the hint and its hand keep the raycast default, so a press right on them
  // stays with this panel while one beside them goes through to the stick.
  Picture(hint, {1, 1, 1, 0.7f}, "Sprite/UI/JoystickBase");
  Picture(Node(s, "Hand", hint, At(kCentre, {20, -20}, {90, 90})), engine::Color::White(), "Sprite/UI/Hand");
  return root;
}

engine::SceneObject* BuildUISpeed(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UISpeed");
  Backdrop(s, root, {0.1f, 0.12f, 0.2f, 0.96f});
  struct Row {
    const char *label, *term, *slider, *text;
    float max, value;
  } rows[] = {{"Car speed", "CarSpeed", "PSpeedSlider", "PSpeenText", 20, 5},
              {"Car turn", "CarTurn", "PTurnSlider", "PTurnText", 20, 5},
              {"Enemy speed", "EnemySpeed", "ESpeedSlider", "ESpeenText", 20, 4},
              {"Enemy turn", "EnemyTurn", "ETurnSlider", "ETurnText", 20, 3}};
  for (int i = 0; i < 4; ++i) {
    float y = 250.f - 120.f * float(i);
    Localize(Label(Node(s, std::string(rows[i].label) + " Label", root, At(kCentre, {0, y + 35}, {400, 36})),
                   rows[i].label, 26),
             rows[i].term);
    MakeSlider(s, rows[i].slider, root, At(kCentre, {-40, y}, {320, 26}), 0, rows[i].max, rows[i].value, true);
    std::string start;
    // The number is written from the same value the slider starts at, so the two agree before the
    // slider is first moved.
    AppendOneDecimal(start, rows[i].value);
    Label(Node(s, rows[i].text, root, At(kCentre, {180, y}, {90, 36})), start, 26);
  }
  LocalizeCaption(MakeButton(s, "CloseButton", root, At(kBottom, {0, 120}, kBigButton), "OK", kGreenButton), "OK")
      ->cancels = true;
  return root;
}

// A label on the left of a settings row.
void RowLabel(engine::Scene& s, engine::SceneObject* root, std::string_view name, std::string_view term, float y) {
  // The term is both the lookup key and the built-in text. The label covers x from -220 to 0,
  // which leaves the right half of the column to the control, and the suffix keeps its name apart
  // from the control's own.
  Localize(LeftLabel(Node(s, std::string(name) + " Label", root, At(kCentre, {-110, y}, {220, 44})), term, 22), term);
}

engine::SceneObject* BuildUISettings(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UISettings");
  Backdrop(s, root, {0.1f, 0.12f, 0.2f, 0.97f});
  Localize(Label(Node(s, "Title", root, At(kCentre, {0, 350}, {400, 50})), "SETTINGS", 32), "Settings");
  // From here to the end of the function kTop is the height of the first row and hides the anchor
  // of the same name, so At(kTop, ...) cannot be used below. Row r lies at 290 - 56 × r: row 2 at
  // 178, row 8 at -158.
  constexpr float kTop = 290, kStep = 56;
  auto y = [&](int row) { return kTop - kStep * float(row); };
  struct SliderRow {
    const char *slider, *value, *term;
    float max, start;
  } sliders[] = {{"MusicSlider", "MusicValue", "MusicVolume", 100, 100},
                 {"EffectsSlider", "EffectsValue", "EffectsVolume", 100, 100},
                 {"DeadZoneSlider", "DeadZoneValue", "DeadZone", float(SaveSettings::kMaxDeadZone), 0}};
  // Row 2 is left out for the stick size button, so the third slider lands on row 3, at 290 - 168
  // = 122.
  const int sliderRows[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const float at = y(sliderRows[i]);
    RowLabel(s, root, sliders[i].slider, sliders[i].term, at);
    MakeSlider(s, sliders[i].slider, root, At(kCentre, {70, at}, {130, 20}), 0, sliders[i].max, sliders[i].start, true)
        ->wholeNumbers = true;
    Label(Node(s, sliders[i].value, root, At(kCentre, {185, at}, {80, 40})), "100 %", 20);
  }
  RowLabel(s, root, "StickSizeButton", "StickSize", y(2));
  engine::Button* size = MakeButton(s, "StickSizeButton", root, At(kCentre, {110, y(2)}, {200, 48}), {}, kBlueButton);
  Label(Fill(s, "StickSizeText", size->gameObject()), "", 22);
  const char* toggles[][2] = {{"FixedStick", "FixedStick"},     {"LeftHanded", "LeftHanded"},
                              {"ReducedMotion", "ReducedMotion"}, {"LargeText", "LargeText"},
                              {"RelaxedChase", "RelaxedChase"}};
  for (int i = 0; i < 5; ++i) {
    // Rows 0 to 3 are taken by the sliders and the stick size button, so the toggles fill rows 4
    // to 8, from y 66 down to -158; a new row above them changes this offset.
    RowLabel(s, root, toggles[i][0], toggles[i][1], y(4 + i));
    MakeToggle(s, toggles[i][0], root, At(kCentre, {150, y(4 + i)}, {88, 48}));
  }
  LocalizeCaption(MakeButton(s, "CloseButton", root, At(kBottom, {0, 80}, kBigButton), "OK", kGreenButton), "OK")
      ->cancels = true;
  return root;
}


// The ranking: a title bar over two pages, the player's own and the world's.
engine::SceneObject* BuildUIRank(engine::Scene& s) {
  engine::SceneObject* root = PanelRoot(s, "UIRank");
  Backdrop(s, root, {0.1f, 0.12f, 0.2f, 1});  // in place of the start screen: the HUD stays hidden
  IconButton(s, "CloseButton", root, At(kTopLeft, {50, -50}, {72, 72}), kRoundRed, "Sprite/UI/Icon/Close")->cancels = true;
  Localize(Label(Node(s, "Title", root, At(kTop, {0, -50}, {280, 50})), "RANKING", 32), "Ranking");
  LocalizeCaption(MakeButton(s, "WorldButton", root, At(kTopRight, {-75, -50}, {130, 64}), "WORLD", kBlueButton),
                  "World");

  // Each page is a parent of its own, so switching that one object swaps everything below the
  // title bar, which belongs to the root.
  engine::SceneObject* mine = Fill(s, "MinePage", root);
  Label(Node(s, "DayText", mine, At(kTop, {0, -120}, {480, 40})), "", 26, kButtonColor);
  for (int i = 0; i < UIRank::kTodayRows; ++i) {
    // Rows are 54 high and 58 apart. The third ends 315 units down and the notice begins at 321,
    // so with more than three rows everything below has to move down.
    const float y = -172.f - 58.f * float(i);
    engine::SceneObject* row = Node(s, "AttemptRow (" + std::to_string(i) + ")", mine, At(kTop, {0, y}, {500, 54}));
    Picture(row, {1, 1, 1, 0.06f}, {}, false);
    LeftLabel(Node(s, "AttemptText (" + std::to_string(i) + ")", row, At(engine::Vec2(0, 0.5f), {175, 0}, {330, 50})),
              "", 22);
    LocalizeCaption(MakeButton(s, "ExportButton (" + std::to_string(i) + ")", row,
                               At(engine::Vec2(1, 0.5f), {-78, 0}, {148, 48}), "EXPORT", kBlueButton),
                    "Export");
  }
  Label(Node(s, "Notice", mine, At(kTop, {0, -349}, {500, 56})), "", 16);  // two lines: a path may be long
  engine::Button* play = MakeButton(s, "PlayButton", mine, At(kTop, {0, -420}, {280, 84}), {}, kGreenButton);
  engine::SceneObject* playText = Fill(s, "PlayText", play->gameObject());
  playText->GetComponent<engine::RectTransform>()->SetOffsetMin({0, 6});
  Label(playText, "PLAY", 32);
  Localize(Label(Node(s, "PastTitle", mine, At(kTop, {0, -495}, {480, 36})), "LAST DAYS", 24, kButtonColor), "LastDays");
  // Seven rows fit: the seventh is centred 724 down and ends at 739, while the career title begins
  // at 752. An eighth would run into it.
  for (int i = 0; i < UIRank::kPastRows; ++i)
    Label(Node(s, "PastText (" + std::to_string(i) + ")", mine, At(kTop, {0, -532.f - 32.f * float(i)}, {480, 30})), "",
          20);
  Localize(Label(Node(s, "CareerTitle", mine, At(kTop, {0, -770}, {480, 36})), "CAREER BESTS", 24, kButtonColor),
           "CareerBests");
  const char* bests[] = {"BestLevel", "BestRun", "BestCoins"};
  for (int i = 0; i < 3; ++i)
    Label(Node(s, bests[i], mine, At(kTop, {-165.f + 165.f * float(i), -826}, {160, 64})), "", 20);

  engine::SceneObject* world = Fill(s, "WorldPage", root);
  // Same place and size as WorldButton on the root. The world page is created later and so is
  // drawn on top: while it is on, this button covers WorldButton, and switching the page off
  // uncovers it again. Move the two together.
  LocalizeCaption(MakeButton(s, "MineButton", world, At(kTopRight, {-75, -50}, {130, 64}), "MINE", kBlueButton), "Mine");
  Label(Node(s, "WorldLine", world, At(kTop, {0, -130}, {500, 56})), "", 22, kButtonColor);
  // Ten rows fit: the tenth is centred 550 down and ends at 568, above the rank line that begins
  // at 592; an eleventh would reach 608.
  for (int i = 0; i < UIRank::kWorldRows; ++i)
    LeftLabel(Node(s, "WorldText (" + std::to_string(i) + ")", world, At(kTop, {0, -190.f - 40.f * float(i)}, {500, 36})),
              "", 20);
  Label(Node(s, "WorldRank", world, At(kTop, {0, -620}, {500, 56})), "", 22);
  // Both pages stay on until the panel's first Show picks one: their captions take the player's
  // language when the panel is first switched on.
  return root;
}

}  // namespace

// Each of these hands out the builder function itself, so nothing is made until the template is
// called with a scene, and every call makes a new panel. The builders are local to this file, so
// other code gets at them through these functions.
engine::Template UIRankTemplate() { return BuildUIRank; }
engine::Template UISettingsTemplate() { return BuildUISettings; }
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
