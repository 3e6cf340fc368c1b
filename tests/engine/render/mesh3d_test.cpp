// Mesh data a renderer that culls back faces can trust: every face of a box is wound to face out.
#include "engine/render/mesh3d.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh3D;
using engine::Vec3;

TEST(Mesh3D, BoxFacesAreWoundOutwardsWithTheirFlatNormals) {
  Mesh3D m;
  const Vec3 center(1, 2, 3);
  m.AddBox(center, {2, 4, 6}, engine::Color::White());
  ASSERT_EQ(m.triangleCount(), 12);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    const Vec3 winding = glm::cross(b - a, c - a);
    const Vec3 outwards = (a + b + c) / 3.f - center;
    EXPECT_GT(glm::dot(winding, outwards), 0) << "triangle " << t / 3;
    EXPECT_GT(glm::dot(m.normals[m.indices[t]], glm::normalize(winding)), 0.999f);
  }
}

}  // namespace
