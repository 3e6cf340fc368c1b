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

// The panels, one per panel class, each pooled under the class's name.
engine::Template UIMainTemplate();
engine::Template UIStartTemplate();
engine::Template UIPauseTemplate();
engine::Template UIPassTemplate();
engine::Template UIReviveTemplate();
engine::Template UIShopTemplate();
engine::Template UISkinTemplate();
engine::Template UILeadTemplate();
engine::Template UISpeedTemplate();
engine::Template UISettingsTemplate();
engine::Template UIRankTemplate();

}  // namespace game
