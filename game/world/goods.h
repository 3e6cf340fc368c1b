#pragma once
// A collectable. Its Type tells the player's contact handler what was taken; a coin within 0.4
// units of the player car is drawn onto it.
//
// The collectable template sets Type (and carries the tag "Goods" and a trigger collider).
#include "engine/core/component.h"
#include "game/world/goods_type.h"

namespace game {

class Goods : public engine::Component {
 public:
  GoodsType Type = GoodsType::NULL_;

  void Update() override;
};

}  // namespace game
