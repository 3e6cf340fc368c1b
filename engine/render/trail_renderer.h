#pragma once
// A fading ribbon behind a moving object (skid marks). Turn it on and off with SetEnabled. The
// renderer samples the object's position once per drawn frame; points older than `time` fade out.
#include <array>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  static constexpr int kMaxPoints = 48;

  float time = 0.3f;    // seconds a point of the trail lasts
  float width = 0.05f;  // world units
  float minVertexDistance = 0.05f;
  Color color;
  int sortingOrder = 0;

  // Drops the trail drawn so far (after a teleport, so no streak crosses the screen).
  void Clear() {
    ++clearCount_;
    count_ = 0;
  }
  int clearCount() const { return clearCount_; }

  struct Point {
    Vec2 position;
    float age;
  };
  // Ages the points and adds the object's position when it has moved far enough.
  void Sample(float deltaTime);
  int pointCount() const { return count_; }
  // 0 is the newest point.
  const Point& point(int i) const { return points_[size_t((head_ - i + kMaxPoints) % kMaxPoints)]; }

  void OnEnable() override { count_ = 0; }

 private:
  std::array<Point, kMaxPoints> points_{};
  int head_ = 0;
  int count_ = 0;
  int clearCount_ = 0;
};

}  // namespace engine
