/*
 * Ties each panel class, and a few shop types, to the name it is looked up by, and each bound
 * member to the child it is filled from. UIManager::MakePanel finds an entry through
 * ComponentRegistry::Find and attaches that type to the pooled copy of the same name;
 * UIBase::Initialize then walks the entry's fields. Registration therefore has to run before
 * UIManager::Initialize, or the panels are skipped as having no component type.
 */
#include "game/ui/ui_components.h"

#include "engine/input/virtual_joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/core/component_registry.h"
#include "game/ui/scroll_page.h"
#include "game/ui/scroll_page_mark.h"
#include "game/ui/skin.h"
#include "game/ui/ui_lead.h"
#include "game/ui/ui_main.h"
#include "game/ui/ui_pass.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_rank.h"
#include "game/ui/ui_revive.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_skin.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_speed.h"
#include "game/ui/ui_start.h"

namespace game {

// A new bound member takes two edits, the pointer in its class and a row here; without the row
// UIBase::Initialize never touches it. The engine headers above are needed because panel headers
// such as ui_main.h only forward-declare Button, Text and the like, and finding or adding a
// component takes the full type.
void RegisterUIComponents() {
  using R = ComponentRegistry;
  // UIMain::Initialize uses LevelTxt, BackButton, PauseButton, LevelButton and Slider straight
  // after binding, without a null test, so these rows and their children must exist. Level and
  // LevelTxt are different children: Init writes the bare number to the first and the whole card
  // to the second.
  R::Register<UIMain>("UIMain", {{"PauseButton", &UIMain::PauseButton},
                                 {"BackButton", &UIMain::BackButton},
                                 {"Slider", &UIMain::Slider},
                                 {"PassLevel", &UIMain::PassLevel},
                                 {"LifeImage", &UIMain::LifeImage},
                                 {"LifeTxt", &UIMain::LifeTxt},
                                 {"CoinNum", &UIMain::CoinNum},
                                 {"Level", &UIMain::Level},
                                 {"LevelButton", &UIMain::LevelButton},
                                 {"LevelTxt", &UIMain::LevelTxt}});
  // The strings must be the names the template's children bear, RankBuuton and FigurePanl
  // included; changing one here alone leaves its member unbound.
  R::Register<UIStart>("UIStart", {{"BG", &UIStart::BG},
                                   {"StartButton", &UIStart::StartButton},
                                   {"SupportButton", &UIStart::SupportButton},
                                   {"RankBuuton", &UIStart::RankBuuton},
                                   {"ShopButton", &UIStart::ShopButton},
                                   {"SettingButton", &UIStart::SettingButton},
                                   {"Test", &UIStart::Test},
                                   {"PlayerCar", &UIStart::PlayerCar},
                                   {"figure", &UIStart::figure},
                                   {"FigurePanl", &UIStart::FigurePanl},
                                   {"Sound", &UIStart::Sound},
                                   {"Shake", &UIStart::Shake},
                                   {"More", &UIStart::More},
                                   {"coming", &UIStart::coming}});
  // UIManager::Initialize does not prepare this panel, so a missing entry would surface only at
  // the first Show, as a logged warning and a nullptr.
  R::Register<UISettings>("UISettings", {{"MusicSlider", &UISettings::MusicSlider},
                                         {"MusicValue", &UISettings::MusicValue},
                                         {"EffectsSlider", &UISettings::EffectsSlider},
                                         {"EffectsValue", &UISettings::EffectsValue},
                                         {"StickSizeButton", &UISettings::StickSizeButton},
                                         {"StickSizeText", &UISettings::StickSizeText},
                                         {"DeadZoneSlider", &UISettings::DeadZoneSlider},
                                         {"DeadZoneValue", &UISettings::DeadZoneValue},
                                         {"FixedStick", &UISettings::FixedStick},
                                         {"LeftHanded", &UISettings::LeftHanded},
                                         {"ReducedMotion", &UISettings::ReducedMotion},
                                         {"LargeText", &UISettings::LargeText},
                                         {"RelaxedChase", &UISettings::RelaxedChase},
                                         {"CloseButton", &UISettings::CloseButton}});
  // Rows hold bare names, not paths: a child can move deeper inside the panel without an edit
  // here, but two descendants of one name cannot be told apart.
  R::Register<UIRank>("UIRank", {{"CloseButton", &UIRank::CloseButton},
                                 {"WorldButton", &UIRank::WorldButton},
                                 {"MineButton", &UIRank::MineButton},
                                 {"PlayButton", &UIRank::PlayButton},
                                 {"MinePage", &UIRank::MinePage},
                                 {"WorldPage", &UIRank::WorldPage},
                                 {"DayText", &UIRank::DayText},
                                 {"PlayText", &UIRank::PlayText},
                                 {"Notice", &UIRank::Notice},
                                 {"BestLevel", &UIRank::BestLevel},
                                 {"BestRun", &UIRank::BestRun},
                                 {"BestCoins", &UIRank::BestCoins},
                                 {"WorldLine", &UIRank::WorldLine},
                                 {"WorldRank", &UIRank::WorldRank}});
  // Made hidden at start-up, so these rows are bound before the first pause. Continue and
  // ContinueButton are separate children with a row each.
  R::Register<UIPause>("UIPause", {{"ContinueButton", &UIPause::ContinueButton},
                                   {"ExitButton", &UIPause::ExitButton},
                                   {"Continue", &UIPause::Continue},
                                   {"LogoImage", &UIPause::LogoImage}});
  // What a row fetches follows from the type of the member pointer, so changing a member's type in
  // the class changes what is bound with no edit here.
  R::Register<UIPass>(
      "UIPass",
      {{"BackButton", &UIPass::BackButton}, {"BackText", &UIPass::BackText}, {"RewardNum", &UIPass::RewardNum}});
  // The compiler checks the member half of a row, but the string is compared with the template
  // only at run time, so a wrong string still compiles.
  R::Register<UIRevive>("UIRevive", {{"fillImage", &UIRevive::fillImage},
                                     {"ReviveButton", &UIRevive::ReviveButton},
                                     {"Restart", &UIRevive::Restart},
                                     {"RevivieText", &UIRevive::RevivieText},
                                     {"RestartText", &UIRevive::RestartText},
                                     {"NoRevive", &UIRevive::NoRevive}});
  // LevelTxt is also a row of UIMain; the two do not clash, because the entry is picked by panel
  // key and the search starts at the panel's own transform.
  R::Register<UIShop>("UIShop", {{"CoinTxt", &UIShop::CoinTxt},
                                 {"LevelTxt", &UIShop::LevelTxt},
                                 {"UnLockTxt", &UIShop::UnLockTxt},
                                 {"Description", &UIShop::Description},
                                 {"DescriptionBg", &UIShop::DescriptionBg},
                                 {"UnlockTxtBg", &UIShop::UnlockTxtBg},
                                 {"UnLockButton", &UIShop::UnLockButton},
                                 {"Content", &UIShop::Content},
                                 {"CloseButton", &UIShop::CloseButton},
                                 {"skin_figure", &UIShop::skin_figure},
                                 {"unlock_figure", &UIShop::unlock_figure},
                                 {"close_figure", &UIShop::close_figure},
                                 {"ScrollView", &UIShop::ScrollView}});
  // The key has to equal UISkin::kPanelKey, by which UIManager prepares the panel at start-up.
  R::Register<UISkin>("UISkin", {{"CloseButton", &UISkin::CloseButton}});
  // The eTCJoystick bound here lasts only until the overlay is shown: UILead::Show replaces it
  // with the scene's stick or null. The other two keep their bound objects.
  R::Register<UILead>("UILead",
                      {{"lead", &UILead::lead}, {"Panel", &UILead::Panel}, {"eTCJoystick", &UILead::eTCJoystick}});
  // Prepared hidden at start-up too, so its members are bound even if the panel is never opened.
  R::Register<UISpeed>("UISpeed", {{"PSpeedSlider", &UISpeed::PSpeedSlider},
                                   {"PTurnSlider", &UISpeed::PTurnSlider},
                                   {"ESpeedSlider", &UISpeed::ESpeedSlider},
                                   {"ETurnSlider", &UISpeed::ETurnSlider},
                                   {"PSpeenText", &UISpeed::PSpeenText},
                                   {"PTurnText", &UISpeed::PTurnText},
                                   {"ESpeenText", &UISpeed::ESpeenText},
                                   {"ETurnText", &UISpeed::ETurnText},
                                   {"CloseButton", &UISpeed::CloseButton}});
  // This type and the two below are not among the keys UIManager::Initialize makes. Showing one by
  // key would trip the assert in MakePanel unless the type derives from UIBase.
  R::Register<Skin>("Skin", {{"SkinImage", &Skin::SkinImage},
                             {"isCheckImage", &Skin::isCheckImage},
                             {"isHaveImage", &Skin::isHaveImage},
                             {"BgImage", &Skin::BgImage}});
  // A row holds a member pointer, not an object, so registering needs no instance and sets nothing
  // by itself.
  R::Register<ScrollPage>("ScrollPage", {{"rect", &ScrollPage::rect}});
  // The scrollPage row is matched to a child of that name, not to the type name registered above.
  R::Register<ScrollPageMark>("ScrollPageMark", {{"scrollPage", &ScrollPageMark::scrollPage},
                                                 {"toggleGroup", &ScrollPageMark::toggleGroup},
                                                 {"togglePrefab", &ScrollPageMark::togglePrefab}});
}

}  // namespace game
