#pragma once
// The settings control that switches the game's language.
#include <string>

#include "engine/core/component.h"

namespace engine {

class LanguageSelector : public Component {
 public:
  // Makes `name` the current language of Localization and remembers it.
  void SetLanguage(const std::string& name);
  const std::string& language() const { return language_; }

 private:
  std::string language_;
};

}  // namespace engine
