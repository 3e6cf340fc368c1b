/*
 * Lets the player edit the saved settings, with settings_ as the working copy. Show loads it
 * afresh and Refresh puts it on the controls; from then on each control's listener sends a small
 * edit through Change, which clamps, saves and applies the whole set. The refreshing_ flag keeps
 * the two directions apart, so filling the controls does not count as editing them.
 */
#include "game/ui/ui_settings.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/flow/player_settings.h"

namespace game {
namespace {

// Rounds to the nearest whole number, halves away from zero: 49.5 becomes 50, where a plain cast
// would give 49.
int32_t Percent(float value) { return int32_t(std::lround(value)); }

void ShowPercent(engine::Text* text, int32_t value) {
  text->text = std::to_string(value) + " %";
}

}  // namespace

void UISettings::Initialize() {
  UIBase::Initialize();
  // The inner lambdas capture nothing, which lets them turn into the plain function pointer Change
  // takes; the new value has to travel as its argument.
  MusicSlider->onValueChanged.AddListener(
      [this](float v) { Change([](SaveSettings& s, float v) { s.MusicVolume = Percent(v); }, v); });
  EffectsSlider->onValueChanged.AddListener(
      [this](float v) { Change([](SaveSettings& s, float v) { s.EffectsVolume = Percent(v); }, v); });
  DeadZoneSlider->onValueChanged.AddListener(
      [this](float v) { Change([](SaveSettings& s, float v) { s.DeadZone = Percent(v); }, v); });
  StickSizeButton->onClick.AddListener([this] {
    // Steps to the next size and wraps from the last one back to 0. The value argument is unused
    // here.
    Change([](SaveSettings& s, float) { s.StickSize = (s.StickSize + 1) % SaveSettings::kStickSteps; }, 0);
  });
  // The toggle's bool travels as a float, 1 for on and 0 for off, and the edit turns it back.
  FixedStick->onValueChanged.AddListener(
      [this](bool on) { Change([](SaveSettings& s, float v) { s.FixedStick = v != 0; }, on); });
  LeftHanded->onValueChanged.AddListener(
      [this](bool on) { Change([](SaveSettings& s, float v) { s.LeftHanded = v != 0; }, on); });
  ReducedMotion->onValueChanged.AddListener(
      [this](bool on) { Change([](SaveSettings& s, float v) { s.ReducedMotion = v != 0; }, on); });
  LargeText->onValueChanged.AddListener(
      [this](bool on) { Change([](SaveSettings& s, float v) { s.LargeText = v != 0; }, on); });
  RelaxedChase->onValueChanged.AddListener(
      [this](bool on) { Change([](SaveSettings& s, float v) { s.RelaxedChase = v != 0; }, on); });
  CloseButton->onClick.AddListener([this] { Close(); });
}

void UISettings::Show(const EventParams&) {
  gameObject()->SetActive(true);
  settings_ = PlayerSettings::Load();
  Refresh();
}

void UISettings::Close() { gameObject()->SetActive(false); }

void UISettings::Refresh() {
  // SetValue and SetIsOn can raise the listeners above. Unguarded, the first of them could save
  // and apply settings while the other controls still show old values.
  refreshing_ = true;
  MusicSlider->SetValue(float(settings_.MusicVolume));
  EffectsSlider->SetValue(float(settings_.EffectsVolume));
  DeadZoneSlider->SetValue(float(settings_.DeadZone));
  FixedStick->SetIsOn(settings_.FixedStick);
  LeftHanded->SetIsOn(settings_.LeftHanded);
  ReducedMotion->SetIsOn(settings_.ReducedMotion);
  LargeText->SetIsOn(settings_.LargeText);
  RelaxedChase->SetIsOn(settings_.RelaxedChase);
  refreshing_ = false;
  ShowTexts();
}

void UISettings::ShowTexts() {
  ShowPercent(MusicValue, settings_.MusicVolume);
  ShowPercent(EffectsValue, settings_.EffectsVolume);
  ShowPercent(DeadZoneValue, settings_.DeadZone);
  // StickSize is used directly as an index, so it must lie from 0 to kStickSteps - 1.
  StickSizeText->SetText(engine::Localization::Text(kStickSizeTerms[settings_.StickSize]));
}

void UISettings::Change(void (*edit)(SaveSettings&, float), float value) {
  if (refreshing_) return;  // showing the saved state is not a change
  edit(settings_, value);
  // Clamping comes before saving and applying, so the file, the scene and the texts get the same
  // values.
  settings_ = settings_.Clamped();
  PlayerSettings::Save(settings_);
  PlayerSettings::Apply(settings_, *gameObject()->scene());
  ShowTexts();
}

}  // namespace game
