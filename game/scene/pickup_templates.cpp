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

const char* NameOf(GoodsType type) {
  switch (type) {
    case GoodsType::COIN:
      return "coin";
    case GoodsType::GASOLINE:
      return "gasoline";
    case GoodsType::SHIELD:
      return "shield";
    case GoodsType::LIQUOR:
      return "liquor";
    case GoodsType::BOOM:
      return "boom";
    default:
      return "goods";
  }
}

engine::Color ColourOf(GoodsType type) {
  switch (type) {
    case GoodsType::COIN:
      return {1, 0.85f, 0.1f, 1};
    case GoodsType::GASOLINE:
      return {0.9f, 0.2f, 0.1f, 1};
    case GoodsType::SHIELD:
      return {0.3f, 0.7f, 1, 1};
    case GoodsType::LIQUOR:
      return {0.6f, 0.3f, 0.9f, 1};
    case GoodsType::BOOM:
      return {0.2f, 0.2f, 0.2f, 1};
    default:
      return engine::Color::White();
  }
}

const char* ArtOf(GoodsType type) {
  switch (type) {
    case GoodsType::GASOLINE:
      return "Sprite/Goods/Gasoline";
    case GoodsType::SHIELD:
      return "Sprite/Goods/Shield";
    case GoodsType::LIQUOR:
      return "Sprite/Goods/Liquor";
    case GoodsType::BOOM:
      return "Sprite/Goods/Boom";
    default:
      return "Sprite/Goods/Coin";
  }
}

}  // namespace

engine::Template GoodsTemplate(GoodsType type) {
  return [type](engine::Scene& s) {
    engine::SceneObject* goods = s.CreateObject(NameOf(type));
    goods->tag = std::string(GameConst::goods_Tag);
    goods->AddComponent<engine::CircleCollider2D>(tuning::kGoodsRadius, true);
    goods->AddComponent<Goods>()->Type = type;
    auto* picture = goods->AddComponent<engine::SpriteRenderer>();
    // The pickup art is in full colour; without it the colour still tells the kinds apart.
    picture->SetSprite(engine::Assets::Load<engine::Sprite>(ArtOf(type)));
    picture->color = picture->sprite() ? engine::Color::White() : ColourOf(type);
    picture->sortingOrder = 5;
    return goods;
  };
}

}  // namespace game
