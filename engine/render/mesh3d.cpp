/*
 * Builds flat-shaded geometry by appending quads; a box is six of them, each with its own corners
 * so that edges stay hard.
 */
#include "engine/render/mesh3d.h"

namespace engine {

void Mesh3D::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
  // Corners must run counter-clockwise seen from outside, or the normal points inwards. The first
  // three must not lie on one line.
  const Vec3 n = Normalized(glm::cross(b - a, c - a));
  const auto base = uint32_t(positions.size());
  for (Vec3 p : {a, b, c, d}) {
    positions.push_back(p);
    normals.push_back(n);
    colors.push_back(color);
  }
  // Two triangles share the a–c diagonal: a second quad has base 4 and adds 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh3D::AddBox(Vec3 center, Vec3 size, Color color) {
  const Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
  AddQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);      // top
  AddQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // bottom
  AddQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // front (+z)
  AddQuad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // back
  AddQuad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // right (+x)
  AddQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // left
}

}  // namespace engine
