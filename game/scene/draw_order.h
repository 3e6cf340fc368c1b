#pragma once
// Order in layer of everything the game scene draws in the world, back to front. World-space UI
// (the emoji faces, the lose face) draws in a layer above all of these.
namespace game::draw_order {

inline constexpr int kGround = -100;
inline constexpr int kTrail = 2;  // tyre marks lie on the road, under what stands on it
inline constexpr int kGoods = 5;
inline constexpr int kExhaust = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kCar = 10;
inline constexpr int kShield = 11;
inline constexpr int kBullet = 12;
inline constexpr int kFlyingEnemy = 14;  // the drone flies over the cars
inline constexpr int kExplosion = 20;
inline constexpr int kBubble = 40;

}  // namespace game::draw_order
