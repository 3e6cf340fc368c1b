#pragma once
// Collects the quads of one pass and orders them for drawing: by sorting layer, then order in
// layer, then submission order (so equal keys keep the order they came in). No GL here: the device
// uploads `vertices()` and draws them with one call. Capacity is reserved up front; a frame that
// stays within it allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// Which texture a vertex samples: the sprite atlas, or the glyph atlas (signed distance, tinted).
enum class TextureSlot : uint8_t { Atlas = 0, Glyphs = 1, Solid = 2, Disc = 3 };

// A colour as the vertices carry it, one byte a channel.
struct VertexColor {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  static VertexColor Of(Color c);
};

struct SpriteVertex {
  // Left unset: the batch writes every vertex before it hands it out, so its room is not cleared.
  SpriteVertex() {}
  SpriteVertex(Vec2 at, float u, float v, VertexColor c, float slot)
      : x(at.x), y(at.y), u(u), v(v), r(c.r), g(c.g), b(c.b), a(c.a), slot(slot) {}
  float x, y;  // pass coordinates (world units or pixels)
  float u, v;
  uint8_t r, g, b, a;
  float slot;  // TextureSlot as a float, for the shader
};

struct QuadUv {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
};

class SpriteBatch {
 public:
  explicit SpriteBatch(size_t quadCapacity = 4096);

  void Clear();
  // A quad with its centre-relative corners already placed: corners in order lower-left,
  // lower-right, upper-right, upper-left.
  void AddQuad(int layer, int order, const Vec2 corners[4], QuadUv uv, Color tint, TextureSlot slot) {
    AddQuad(layer, order, corners, uv, VertexColor::Of(tint), slot);
  }
  // The same with the colour already in bytes, for many quads of one colour (a text's glyphs).
  void AddQuad(int layer, int order, const Vec2 corners[4], QuadUv uv, VertexColor tint, TextureSlot slot);
  // An axis-aligned rectangle; `rotationDeg` turns it about `pivot` (a point in pass coordinates).
  void AddRect(int layer, int order, Vec2 min, Vec2 max, QuadUv uv, Color tint, TextureSlot slot, float rotationDeg = 0,
               Vec2 pivot = Vec2(0));
  // An unturned one with its colour in bytes, for many of one colour (a text's glyphs).
  void AddUprightRect(int layer, int order, Vec2 min, Vec2 max, QuadUv uv, VertexColor tint, TextureSlot slot) {
    const Vec2 c[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    AddQuad(layer, order, c, uv, tint, slot);
  }
  // Sorts and writes the vertices (six per quad: two triangles). Returns the vertex count.
  size_t Build();

  const std::vector<SpriteVertex>& vertices() const { return vertices_; }
  size_t quadCount() const { return quads_.size(); }
  // The quad drawn at position i after Build, by submission index.
  uint32_t drawnIndex(size_t i) const { return uint32_t(keys_[i] & 0xffffffffu); }
  // Quads dropped because the capacity ran out (logged once by the caller).
  size_t dropped() const { return dropped_; }

 private:
  struct Quad {
    Quad() {}  // its vertices are written as it is added
    SpriteVertex v[4];
  };
  std::vector<Quad> quads_;
  std::vector<uint64_t> keys_;  // layer and order in the high bits, submission index in the low
  std::vector<SpriteVertex> vertices_;
  size_t capacity_;
  size_t dropped_ = 0;
};

}  // namespace engine
