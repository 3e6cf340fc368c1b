// The two cars a player chooses between must not look alike: different size and paint.
#include "demo/demo_meshes.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh3D;
using engine::Vec3;

float Height(const Mesh3D& m) {
  float top = 0;
  for (Vec3 p : m.positions) top = std::max(top, p.y);
  return top;
}

TEST(DemoMeshes, TheTwoSelectableCarsDifferInShapeAndPaint) {
  const auto& meshes = demo::DemoMeshes::Get();
  EXPECT_GT(Height(meshes.pickup) - Height(meshes.sedan), 0.3f);
  EXPECT_FALSE(meshes.pickup.colors.front() == meshes.sedan.colors.front());
  EXPECT_NE(meshes.pickup.triangleCount(), meshes.sedan.triangleCount());
}

}  // namespace
