/*
 * Mirrors a point about a centre along x, y or both.
 */
#include "game/core/symmetry.h"

namespace game {

glm::vec3 SymmetryPoint(glm::vec3 initPoint, glm::vec3 symmetryPoint, Symmetry symmetry) {
  // The centre lies midway between a point and its image: x 3 about 5 gives 2 * 5 - 3 = 7.
  const float mirroredX = 2 * symmetryPoint.x - initPoint.x;
  const float mirroredY = 2 * symmetryPoint.y - initPoint.y;
  switch (symmetry) {
    case Symmetry::NULL_:
      return initPoint;
    case Symmetry::POSX:
      return {mirroredX, initPoint.y, 0};
    case Symmetry::POSY:
      return {initPoint.x, mirroredY, 0};
    case Symmetry::POINT:
      return {mirroredX, mirroredY, 0};
  }
  return {0, 0, 0};  // a value outside the enumeration
}

}  // namespace game
