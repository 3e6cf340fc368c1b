#pragma once
// Shows the term `key` in the Text on the same object, in the current language: set when the
// object is switched on, and again in the first frame after the language or the table changes.
// For captions made with a scene, before the game has chosen its language.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Text;

class LocalizedText : public Component {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string termKey) : key(std::move(termKey)) {}

  std::string key;

  // Shows another term, at once.
  void SetKey(std::string_view termKey);
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Refresh();

  Text* text_ = nullptr;
  uint64_t shown_ = ~uint64_t(0);  // the table's version the text was taken from
};

}  // namespace engine
