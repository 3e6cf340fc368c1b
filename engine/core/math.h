#pragma once
// Vectors and rotations are glm's; these are the few reference behaviours the game relies on.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265f;
inline constexpr float kTurn = 2 * kPi;  // a full turn in radians
inline constexpr float kDeg2Rad = kPi / 180;
inline constexpr float kRad2Deg = 57.29578f;

// Rotation from Euler angles in degrees, applied z, then x, then y (the engine's order).
Quat Euler(float xDeg, float yDeg, float zDeg);
inline Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
// Euler angles in degrees, each in [0, 360).
Vec3 EulerAngles(Quat q);
// Rotation about z only; the 2D heading of a sprite.
inline Quat RotationZ(float deg) { return Euler(0, 0, deg); }
float AngleZ(Quat q);  // degrees in (-180, 180]
// The same in radians, for headings exchanged every frame: rotation about z, and the angle of
// the rotated x axis in the xy plane (exact for a pure z rotation; a sprite flipped about x or y
// still gets a sensible heading).
inline Quat RotationAboutZ(float radians) { return Quat(std::cos(radians / 2), 0, 0, std::sin(radians / 2)); }
inline float HeadingAboutZ(Quat q) { return std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.y * q.y + q.z * q.z)); }

// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quat Slerp(Quat from, Quat to, float t);
// Slerp between two rotations about z alone, by their angles in radians: the same turn along the
// shorter arc with t clamped, as an angle in [-pi, pi], without the quaternion work.
float SlerpAngle(float from, float to, float t);
Quat Identity();
// The shorter signed turn from one angle to another, in degrees: in [-180, 180).
float DeltaAngle(float fromDeg, float toDeg);

// Equal within a small tolerance scaled to the magnitude.
bool Approximately(float a, float b);
float Clamp01(float v);

// Critically damped spring towards target; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed = 1e30f);

float Magnitude(Vec3 v);
Vec3 Normalized(Vec3 v);  // zero stays zero
Vec2 Normalized(Vec2 v);

}  // namespace engine
