#pragma once
// Builders of every pooled object of the game scene. Each returns a template: instantiating it
// builds a fresh copy with its children named as the components look them up.
#include "engine/core/scene.h"
#include "game/world/enemy_type.h"
#include "game/world/goods_type.h"

namespace game {

engine::Template PlayerCarTemplate();
engine::Template EnemyTemplate(EnemyType type);
engine::Template GoodsTemplate(GoodsType type);
engine::Template BulletTemplate();
engine::Template ExplosionTemplate();
engine::Template LoseFaceTemplate();
engine::Template GroundTileTemplate();

}  // namespace game
