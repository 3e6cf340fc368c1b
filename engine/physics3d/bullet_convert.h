/*
 * Converts vectors, rotations and poses between glm and Bullet, casting to float on the way back
 * because Bullet's scalar may be double. Quaternion order differs: Bullet's constructor takes w
 * last, glm's takes it first.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace engine::physics3d {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::physics3d
