// Coins and the four pickups: small trigger discs tagged "Goods".
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"
#include "game/world/goods.h"

namespace game {
namespace {

// How each kind looks: its object name, its picture, and the colour that tells it apart when the
// picture is missing (the art itself is in full colour and drawn untinted).
struct Look {
  GoodsType type;
  const char* name;
  const char* art;
  engine::Color colour;
};

constexpr Look kLooks[] = {
    {GoodsType::COIN, "coin", "Sprite/Goods/Coin", {1, 0.85f, 0.1f, 1}},
    {GoodsType::GASOLINE, "gasoline", "Sprite/Goods/Gasoline", {0.9f, 0.2f, 0.1f, 1}},
    {GoodsType::SHIELD, "shield", "Sprite/Goods/Shield", {0.3f, 0.7f, 1, 1}},
    {GoodsType::LIQUOR, "liquor", "Sprite/Goods/Liquor", {0.6f, 0.3f, 0.9f, 1}},
    {GoodsType::BOOM, "boom", "Sprite/Goods/Boom", {0.2f, 0.2f, 0.2f, 1}},
};

Look LookOf(GoodsType type) {
  for (const Look& look : kLooks)
    if (look.type == type) return look;
  return {type, "goods", "", engine::Color::White()};
}

}  // namespace

engine::Template GoodsTemplate(GoodsType type) {
  return [type](engine::Scene& s) {
    const Look look = LookOf(type);
    engine::SceneObject* goods = s.CreateObject(look.name);
    goods->tag = std::string(GameConst::goods_Tag);
    goods->AddComponent<engine::CircleCollider2D>(tuning::kGoodsRadius, true);
    goods->AddComponent<Goods>()->Type = type;
    auto* picture = goods->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(engine::Assets::Load<engine::Sprite>(look.art));
    picture->color = picture->sprite() ? engine::Color::White() : look.colour;
    picture->sortingOrder = 5;
    return goods;
  };
}

}  // namespace game
