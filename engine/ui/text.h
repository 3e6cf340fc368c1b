#pragma once
// A UI label: UTF-8 text in a colour and a pixel size.
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  Color color;
  int fontSize = 24;  // pixels

  // Reuses the string's capacity: texts rewritten every frame (a score, a timer) allocate nothing
  // once they have been their longest.
  void SetText(std::string_view value) { text.assign(value); }
};

}  // namespace engine
