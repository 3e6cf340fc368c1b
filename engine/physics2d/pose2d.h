#pragma once
// Internal to physics2d: a transform's pose as Box2D sees it (x, y, heading about z in radians).
#include <cmath>

#include "engine/core/transform.h"

namespace engine::physics2d {

struct Pose2D {
  float x, y, angle;
};

// The angle of the rotated x axis in the xy plane: exact for a pure z rotation, and a sprite
// flipped about x or y still gets a sensible heading.
inline float HeadingRadians(Quat q) { return std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.y * q.y + q.z * q.z)); }

inline Pose2D WorldPose(const Transform& t) {
  Vec3 p = t.position();
  return {p.x, p.y, HeadingRadians(t.rotation())};
}

inline Quat RotationAboutZ(float radians) { return Quat(std::cos(radians / 2), 0, 0, std::sin(radians / 2)); }

}  // namespace engine::physics2d
