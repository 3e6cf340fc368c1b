/*
 * Stores the chosen language name and forwards it to Localization unchecked.
 */
#include "engine/i18n/language_selector.h"

#include "engine/i18n/localization.h"

namespace engine {

void LanguageSelector::SetLanguage(const std::string& name) {
  language_ = name;
  Localization::SetCurrentLanguage(name);
}

}  // namespace engine
