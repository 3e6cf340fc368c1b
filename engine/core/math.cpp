#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat Euler(float xDeg, float yDeg, float zDeg) {
  if (xDeg == 0 && yDeg == 0) return glm::angleAxis(zDeg * kDeg2Rad, Vec3(0, 0, 1));  // the 2D common case
  Quat qx = glm::angleAxis(xDeg * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(yDeg * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(zDeg * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Vec3 EulerAngles(Quat q) {
  // Inverse of y * x * z.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float AngleZ(Quat q) {
  float z = EulerAngles(q).z;
  return z > 180.f ? z - 360.f : z;
}

Quat Slerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  float d = glm::dot(from, to);
  if (d < 0) {
    to = -to;
    d = -d;
  }
  if (d > 0.9995f) return glm::normalize(glm::lerp(from, to, t));
  // sin((1 - t)θ) = sin θ cos tθ − cos θ sin tθ: one sine and cosine instead of three sines, and
  // the common 1 / sin θ left to the normalize. Every chasing car pays this every frame.
  const float theta = std::acos(d);
  const float sinTheta = std::sqrt(1 - d * d);
  const float sinPart = std::sin(t * theta), cosPart = std::cos(t * theta);
  return glm::normalize(from * (sinTheta * cosPart - d * sinPart) + to * sinPart);
}

namespace {

// Into [-pi, pi] for an angle within a few turns of it: branches, where a rounding call costs more.
float WrapAngle(float a) {
  if (std::fabs(a) > 4 * kTurn) return a - kTurn * std::round(a / kTurn);  // far out, or not finite
  while (a > kPi) a -= kTurn;
  while (a < -kPi) a += kTurn;
  return a;
}
}  // namespace

float SlerpAngle(float from, float to, float t) {
  float d = WrapAngle(to - from);  // the shorter way round
  return WrapAngle(from + Clamp01(t) * d);
}

float DeltaAngle(float fromDeg, float toDeg) {
  const float d = std::fmod(toDeg - fromDeg + 180.f, 360.f);
  return (d < 0 ? d + 360.f : d) - 180.f;
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = goal + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / std::max(dt, 1e-6f);
  }
  return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

float Magnitude(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Normalized(Vec3 v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vec3(0);
}

Vec2 Normalized(Vec2 v) {
  float m = std::sqrt(v.x * v.x + v.y * v.y);
  return m > 1e-5f ? v / m : Vec2(0);
}

}  // namespace engine
