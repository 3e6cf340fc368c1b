/*
 * Links each slider to its text through a change listener, so a text is rewritten when its slider
 * reports a change and not on Show.
 */
#include "game/ui/ui_speed.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

// The listener holds the raw text pointer, so the text must live as long as the slider.
void ShowValue(engine::Slider* slider, engine::Text* text) {
  slider->onValueChanged.AddListener([text](float value) {
    text->text.clear();
    AppendOneDecimal(text->text, value);
  });
}

}  // namespace

void UISpeed::Initialize() {
  UIBase::Initialize();
  ShowValue(PSpeedSlider, PSpeenText);
  ShowValue(PTurnSlider, PTurnText);
  ShowValue(ESpeedSlider, ESpeenText);
  ShowValue(ETurnSlider, ETurnText);
  CloseButton->onClick.AddListener([this] { Close(); });
}

void UISpeed::Show(const EventParams&) { gameObject()->SetActive(true); }

void UISpeed::Close() { gameObject()->SetActive(false); }

}  // namespace game
