// Coins and the four pickups: small trigger discs tagged "Goods".
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"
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

std::string_view PictureOf(GoodsType type) {
  switch (type) {
    case GoodsType::GASOLINE:
      return art::kGasoline;
    case GoodsType::SHIELD:
      return art::kShield;
    case GoodsType::LIQUOR:
      return art::kLiquor;
    case GoodsType::BOOM:
      return art::kBoom;
    default:
      return art::kCoin;
  }
}

// Drawn a little larger than the trigger disc, so a pickup reads at a glance.
constexpr float kPictureSize = 2.5f * tuning::kGoodsRadius;

}  // namespace

engine::Template GoodsTemplate(GoodsType type) {
  return [type](engine::Scene& s) {
    engine::SceneObject* goods = s.CreateObject(NameOf(type));
    goods->tag = std::string(GameConst::goods_Tag);
    goods->AddComponent<engine::CircleCollider2D>(tuning::kGoodsRadius, true);
    goods->AddComponent<Goods>()->Type = type;
    auto* picture = goods->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(art::Picture(PictureOf(type)));  // full colour: left untinted
    picture->size = {kPictureSize, kPictureSize};
    picture->sortingOrder = draw_order::kGoods;
    return goods;
  };
}

}  // namespace game
