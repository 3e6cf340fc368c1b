/*
 * Spells an emoji folder value as its enumerator, the text from which ResourceMgr builds the asset
 * path.
 */
#include "game/core/resource_dir.h"

namespace game {

std::string_view ResourceDirName(ResourceDir dir) {
  switch (dir) {
    case ResourceDir::Image_Expression_Exp0:
      return "Image_Expression_Exp0";
    case ResourceDir::Image_Expression_Exp1:
      return "Image_Expression_Exp1";
    case ResourceDir::Image_Expression_Exp2:
      return "Image_Expression_Exp2";
    case ResourceDir::Image_Expression_Exp3:
      return "Image_Expression_Exp3";
    case ResourceDir::Image_Expression_Exp4:
      return "Image_Expression_Exp4";
  }
  // A saved index such as 7 matches no case; the empty view makes AppendName write the number.
  return {};
}

}  // namespace game
