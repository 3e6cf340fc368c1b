#pragma once
// The numbers that decide how the game feels. The view is 6 units tall (camera size 3) and about
// 3.4 wide; a car is 0.6 long, a tenth of the view's height.
//
// Speeds: a body pushed by force F against linear drag c with mass m settles at F / (m c).
//   player: 30 / (1 × 8) = 3.75 units/s; enemy: 35 / (1 × 8) ≈ 4.4 units/s, so an enemy gains on a
//   car driving straight, while the player's turn rate (3 against the enemy's 2) lets it out-turn
//   a chaser. Gasoline raises the player's thrust so that it pulls away.
#include "engine/core/math.h"

namespace game::tuning {

inline constexpr engine::Vec2 kCarSize{0.34f, 0.6f};
// Art pixels per world unit: a car picture's 140 pixels are the car's 0.6 units, so every picture
// drawn in the world keeps the scale the car art sets.
inline constexpr float kArtPixelsPerUnit = 140.f / kCarSize.y;
inline constexpr float kCarMass = 1.f;
inline constexpr float kCarLinearDrag = 8.f;
inline constexpr float kCarAngularDrag = 6.f;

inline constexpr engine::Vec2 kEnemySize{0.34f, 0.6f};
inline constexpr float kEnemyMass = 1.f;
inline constexpr float kEnemyLinearDrag = 8.f;
inline constexpr float kEnemyAngularDrag = 6.f;
inline constexpr float kEnemyForce = 35.f;
inline constexpr float kEnemyTurn = 2.f;

inline constexpr float kGoodsRadius = 0.16f;
inline constexpr float kBulletRadius = 0.05f;
inline constexpr float kGroundTile = 7.f;

}  // namespace game::tuning
