#pragma once
// The pictures the templates wear, by asset path. Full-colour pictures are drawn untinted (white);
// the effect shapes are white and take their colour from the tint.
#include <string_view>

#include "engine/core/assets.h"
#include "engine/render/sprite.h"

namespace game::art {

inline constexpr std::string_view kPolice = "Sprite/Enemy/Police";
inline constexpr std::string_view kFbi = "Sprite/Enemy/FBI";
inline constexpr std::string_view kFlyingQuad = "Sprite/Enemy/FlyingQuad";
inline constexpr std::string_view kCoin = "Sprite/Goods/Coin";
inline constexpr std::string_view kGasoline = "Sprite/Goods/Gasoline";
inline constexpr std::string_view kShield = "Sprite/Goods/Shield";
inline constexpr std::string_view kLiquor = "Sprite/Goods/Liquor";
inline constexpr std::string_view kBoom = "Sprite/Goods/Boom";
inline constexpr std::string_view kBullet = "Sprite/Game/Bullet";
inline constexpr std::string_view kShieldBubble = "Sprite/Game/ShieldBubble";
inline constexpr std::string_view kMarker = "Sprite/Game/Marker";
inline constexpr std::string_view kBubble = "Sprite/Game/Bubble";
inline constexpr std::string_view kExplosion = "Sprite/Effect/Explosion";
inline constexpr std::string_view kSpark = "Sprite/Effect/Spark";
inline constexpr std::string_view kSmoke = "Sprite/Effect/Smoke";
inline constexpr std::string_view kFlame = "Sprite/Effect/Flame";
inline constexpr std::string_view kTrail = "Sprite/Effect/Trail";

// nullptr until the atlas is loaded (headless runs draw nothing anyway).
inline engine::Sprite* Picture(std::string_view path) { return engine::Assets::Load<engine::Sprite>(path); }

}  // namespace game::art
