/*
 * Copies the term's text into the Text and notes the table's version, so that LateUpdate sets it
 * again only when that version has changed.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetKey(std::string_view termKey) {
  key.assign(termKey);
  Refresh();
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::LateUpdate() {
  if (shown_ != Localization::version()) Refresh();
}

void LocalizedText::Refresh() {
  if (!text_) text_ = GetComponent<Text>();
  // Leaves shown_ unchanged, so LateUpdate keeps looking for a Text.
  if (!text_) return;
  text_->SetText(Localization::Text(key));
  shown_ = Localization::version();
}

}  // namespace engine
