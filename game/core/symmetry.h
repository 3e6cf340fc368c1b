#pragma once
// Mirroring a point across a vertical line, a horizontal line or a point; the background tiler
// and the enemy spawner use it to place things opposite the player.
#include <cstdint>
#include <glm/glm.hpp>

namespace game {

enum class Symmetry : int32_t {
  NULL_ = 0,  // NULL, renamed: NULL is a macro in C++
  POSX = 1,
  POSY = 2,
  POINT = 3,
};

// INITPOINT mirrored about SYMMETRYPOINT: POSX mirrors x, POSY mirrors y, POINT both (z is 0 in
// each); NULL_ returns INITPOINT unchanged and any other value the origin.
glm::vec3 SymmetryPoint(glm::vec3 initPoint, glm::vec3 symmetryPoint, Symmetry symmetry);

}  // namespace game
