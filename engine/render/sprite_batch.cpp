#include "engine/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds half away from zero as std::lround does (the sum is exact in double), without its call.
uint8_t Byte(float c) { return uint8_t(int(double(std::clamp(c, 0.f, 1.f) * 255.f) + 0.5)); }

// Two triangles of a quad's corners (lower-left, lower-right, upper-right, upper-left).
constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};

// Layer and order each take 16 bits, offset so that negative values sort first.
uint64_t Key(int layer, int order, uint32_t index) {
  auto field = [](int v) { return uint64_t(std::clamp(v, -32768, 32767) + 32768); };
  return (field(layer) << 48) | (field(order) << 32) | index;
}

}  // namespace

VertexColor VertexColor::Of(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SpriteBatch::SpriteBatch(size_t quadCapacity) : capacity_(quadCapacity) {
  quads_.reserve(capacity_);
  keys_.reserve(capacity_);
  vertices_.reserve(capacity_ * 6);
}

void SpriteBatch::Clear() {
  quads_.clear();
  keys_.clear();
  vertices_.clear();
  dropped_ = 0;
}

void SpriteBatch::AddQuad(int layer, int order, const Vec2 corners[4], QuadUv uv, VertexColor tint, TextureSlot slot) {
  if (quads_.size() >= capacity_) {
    ++dropped_;
    return;
  }
  const float s = float(slot);
  keys_.push_back(Key(layer, order, uint32_t(quads_.size())));
  SpriteVertex* v = quads_.emplace_back().v;
  v[0] = {corners[0], uv.u0, uv.v1, tint, s};
  v[1] = {corners[1], uv.u1, uv.v1, tint, s};
  v[2] = {corners[2], uv.u1, uv.v0, tint, s};
  v[3] = {corners[3], uv.u0, uv.v0, tint, s};
}

void SpriteBatch::AddRect(int layer, int order, Vec2 min, Vec2 max, QuadUv uv, Color tint, TextureSlot slot,
                          float rotationDeg, Vec2 pivot) {
  Vec2 c[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  if (rotationDeg != 0) {
    const float rad = rotationDeg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    for (Vec2& p : c) {
      Vec2 d = p - pivot;
      p = pivot + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
  }
  AddQuad(layer, order, c, uv, tint, slot);
}

size_t SpriteBatch::Build() {
  // Quads mostly come in drawing order already (one canvas's widgets, one layer's sprites).
  if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
  vertices_.resize(keys_.size() * 6);
  SpriteVertex* out = vertices_.data();
  for (uint64_t key : keys_) {
    const Quad& q = quads_[key & 0xffffffffu];
    for (int i : kTriangles) *out++ = q.v[i];
  }
  return vertices_.size();
}

}  // namespace engine
