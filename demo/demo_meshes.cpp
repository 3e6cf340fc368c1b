#include "demo/demo_meshes.h"

#include "demo/town_layout.h"

namespace demo {

using engine::Color;
using engine::Mesh3D;
using engine::Vec3;

namespace {

constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};
constexpr Color kGlass{0.55f, 0.75f, 0.9f, 1};

// Four wheels as flat boxes at the corners of a wheelbase.
void AddWheels(Mesh3D& m, float halfTrack, float halfBase, float radius) {
  for (float x : {-halfTrack, halfTrack})
    for (float z : {-halfBase, halfBase}) m.AddBox({x, radius, z}, {0.35f, 2 * radius, 2 * radius}, kTyre);
}

// A body with a cabin whose roof is narrower than its base: a low-poly silhouette, not a brick.
void AddCabin(Mesh3D& m, float y0, float y1, float z0, float z1, float halfBase, float halfRoof, float lean, Color c) {
  const Vec3 a(-halfBase, y0, z0), b(halfBase, y0, z0), cc(halfBase, y0, z1), d(-halfBase, y0, z1);
  const Vec3 e(-halfRoof, y1, z0 + lean), f(halfRoof, y1, z0 + lean), g(halfRoof, y1, z1 - lean),
      h(-halfRoof, y1, z1 - lean);
  m.AddQuad(e, h, g, f, c);        // roof
  m.AddQuad(d, cc, g, h, kGlass);  // windscreen (front, +z)
  m.AddQuad(b, a, e, f, kGlass);   // rear window
  m.AddQuad(cc, b, f, g, kGlass);  // right windows
  m.AddQuad(a, d, h, e, kGlass);   // left windows
}

// The sedan shape, shared by the player's blue car and the grey parked ones.
Mesh3D Saloon(Color paint, float length) {
  Mesh3D m;
  m.AddBox({0, 0.65f, 0}, {1.9f, 0.6f, length}, paint);
  AddCabin(m, 0.95f, 1.45f, -1.2f, 0.9f, 0.9f, 0.75f, 0.35f, paint);
  AddWheels(m, 0.85f, length * 0.3f, 0.35f);
  return m;
}

Mesh3D Pickup() {
  Mesh3D m;
  const Color red{0.85f, 0.18f, 0.12f, 1};
  m.AddBox({0, 0.85f, 0}, {2.1f, 0.8f, 4.8f}, red);
  AddCabin(m, 1.25f, 2.1f, 0.1f, 1.7f, 1.0f, 0.95f, 0.15f, red);
  m.AddBox({0, 1.35f, -1.2f}, {2.1f, 0.2f, 2.2f}, {0.5f, 0.1f, 0.08f, 1});  // bed rim
  AddWheels(m, 0.95f, 1.55f, 0.45f);
  return m;
}

Mesh3D Police() {
  Mesh3D m;
  m.AddBox({0, 0.65f, 0}, {2.0f, 0.6f, 4.6f}, {0.95f, 0.95f, 0.95f, 1});
  AddCabin(m, 0.95f, 1.5f, -1.1f, 0.9f, 0.95f, 0.8f, 0.3f, {0.05f, 0.05f, 0.1f, 1});
  m.AddBox({-0.3f, 1.6f, -0.1f}, {0.5f, 0.2f, 0.3f}, {0.9f, 0.1f, 0.1f, 1});  // light bar: red
  m.AddBox({0.3f, 1.6f, -0.1f}, {0.5f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.95f, 1});  // and blue
  AddWheels(m, 0.9f, 1.4f, 0.35f);
  return m;
}

Mesh3D UnitBox() {
  Mesh3D m;
  m.AddBox(Vec3(0), Vec3(1), Color::White());
  return m;
}

// A flat patch of road paint, facing up.
void AddPaint(Mesh3D& m, float x0, float z0, float x1, float z1, Color c) {
  constexpr float kLift = 0.03f;  // over the road, under the cars
  m.AddQuad({x0, kLift, z0}, {x0, kLift, z1}, {x1, kLift, z1}, {x1, kLift, z0}, c);
}

// A kerbed pavement slab under every block, and dashed centre lines on every street between the
// crossings.
Mesh3D Streets() {
  Mesh3D m;
  const Color pavement{0.72f, 0.7f, 0.66f, 1}, paint{0.95f, 0.9f, 0.6f, 1};
  using T = TownLayout;
  for (int i = 0; i < T::kBlocks; ++i)
    for (int j = 0; j < T::kBlocks; ++j) {
      const float x = T::StreetLine(i) + T::kPitch / 2, z = T::StreetLine(j) + T::kPitch / 2;
      m.AddBox({x, 0.075f, z}, {T::kBlockSize, 0.15f, T::kBlockSize}, pavement);
    }
  constexpr float kDash = 3, kGap = 4, kHalfLine = 0.15f;
  for (int k = 0; k < T::kStreetLines; ++k)
    for (int segment = 0; segment < T::kBlocks; ++segment) {
      const float from = T::StreetLine(segment) + T::kStreetWidth / 2 + 2,
                  to = T::StreetLine(segment + 1) - T::kStreetWidth / 2 - 2;
      for (float a = from; a + kDash <= to; a += kDash + kGap) {
        const float line = T::StreetLine(k);
        AddPaint(m, line - kHalfLine, a, line + kHalfLine, a + kDash, paint);  // along z
        AddPaint(m, a, line - kHalfLine, a + kDash, line + kHalfLine, paint);  // along x
      }
    }
  return m;
}

}  // namespace

const DemoMeshes& DemoMeshes::Get() {
  static const DemoMeshes meshes{Saloon({0.15f, 0.35f, 0.85f, 1}, 4.4f),
                                 Pickup(),
                                 Police(),
                                 Saloon({0.55f, 0.55f, 0.5f, 1}, 4.3f),
                                 UnitBox(),
                                 Streets()};
  return meshes;
}

}  // namespace demo
