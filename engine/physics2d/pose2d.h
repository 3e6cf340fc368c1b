#pragma once
// Internal to physics2d: a transform's pose as Box2D sees it (x, y, heading about z in radians).
#include "engine/core/transform.h"

namespace engine::physics2d {

struct Pose2D {
  float x, y, angle;
};

inline Pose2D WorldPose(const Transform& t) {
  Vec3 p = t.position();
  return {p.x, p.y, HeadingAboutZ(t.rotation())};
}

}  // namespace engine::physics2d
