#include "engine/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds half away from zero as std::lround does (the sum is exact in double), without its call.
uint8_t Byte(float c) { return uint8_t(int(double(std::clamp(c, 0.f, 1.f) * 255.f) + 0.5)); }

// Layer and order each take 16 bits, offset so that negative values sort first.
uint64_t Key(int layer, int order, uint32_t index) {
  auto field = [](int v) { return uint64_t(std::clamp(v, -32768, 32767) + 32768); };
  return (field(layer) << 48) | (field(order) << 32) | index;
}

}  // namespace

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

void SpriteBatch::AddQuad(int layer, int order, const Vec2 corners[4], QuadUv uv, Color tint, TextureSlot slot) {
  if (quads_.size() >= capacity_) {
    ++dropped_;
    return;
  }
  const uint8_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
  const float s = float(slot);
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
  Quad q;
  for (int i = 0; i < 4; ++i) q.v[i] = {corners[i].x, corners[i].y, us[i], vs[i], r, g, b, a, s};
  keys_.push_back(Key(layer, order, uint32_t(quads_.size())));
  quads_.push_back(q);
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
  std::sort(keys_.begin(), keys_.end());
  vertices_.clear();
  for (uint64_t key : keys_) {
    const Quad& q = quads_[key & 0xffffffffu];
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(q.v[i]);
  }
  return vertices_.size();
}

}  // namespace engine
