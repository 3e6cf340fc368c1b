#pragma once
// A lit 3D mesh as plain data (no GL): triangles with flat normals and a colour per vertex. The
// renderer uploads it once; MeshRenderer3D (mesh_renderer3d.h) puts one on a scene object.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

struct Mesh3D {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  // A box of `size` centred on `center`, all one colour.
  void AddBox(Vec3 center, Vec3 size, Color color);
  // A convex quad (four corners in order), one colour and its own flat normal.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
  int triangleCount() const { return int(indices.size() / 3); }
};

}  // namespace engine
