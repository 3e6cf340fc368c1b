#pragma once
// A fading ribbon behind a moving object (skid marks). Turn it on and off with SetEnabled. The
// object's position is sampled once a frame after LateUpdate (effect_animator.h); points older
// than `time` fade out.
// A 2D camera draws the ribbon in the xy plane; a perspective one lays it flat on the ground
// (facing +y), `width` wide.
#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

class Sprite;

class TrailRenderer : public Drawable {
 public:
  static constexpr int kMaxPoints = 48;

  float time = 0.3f;    // seconds a point of the trail lasts
  float width = 0.05f;  // world units
  float minVertexDistance = 0.05f;
  Color color;
  int sortingOrder = 0;
  Sprite* sprite = nullptr;  // stretched along each segment, tinted; nullptr draws a flat ribbon

  // Drops the trail drawn so far (after a teleport, so no streak crosses the screen).
  void Clear() {
    ++clearCount_;
    count_ = 0;
  }
  int clearCount() const { return clearCount_; }

  struct Point {
    Vec3 position;
    float age;
  };
  // Ages the points and adds the object's position when it has moved far enough.
  void Sample(float deltaTime);
  int pointCount() const { return count_; }
  // 0 is the newest point.
  const Point& point(int i) const { return points_[size_t((head_ - i + kMaxPoints) % kMaxPoints)]; }

  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawContext& frame) override;

 private:
  std::array<Point, kMaxPoints> points_{};
  int head_ = 0;
  int count_ = 0;
  int clearCount_ = 0;
};

}  // namespace engine
