#pragma once
// The emoji picture folder of each expression skin. A name, with every "_" turned into "/", is
// the folder's asset path. The saved expression index is used directly as a value.
#include <cstdint>
#include <string_view>

namespace game {

enum class ResourceDir : int32_t {
  Image_Expression_Exp0 = 0,
  Image_Expression_Exp1 = 1,
  Image_Expression_Exp2 = 2,
  Image_Expression_Exp3 = 3,
  Image_Expression_Exp4 = 4,
};

// The enumerator's name, or "" for a value outside the enumeration.
std::string_view ResourceDirName(ResourceDir dir);

}  // namespace game
