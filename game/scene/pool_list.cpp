#include "game/scene/pool_list.h"

#include <string>

#include "game/core/game_const.h"
#include "game/scene/templates.h"

namespace game {

std::vector<PoolInfo> GamePoolList() {
  auto entry = [](std::string_view name, engine::Template prefab, int size) {
    return PoolInfo{std::string(name), std::move(prefab), size, false};
  };
  auto panel = [](std::string_view name, engine::Template prefab) {
    return PoolInfo{std::string(name), std::move(prefab), 1, true};
  };
  return {
      entry(GameConst::Car_PoolName, PlayerCarTemplate(), 1),
      entry(GameConst::enemy_PoolName, EnemyTemplate(EnemyType::NORMAL), 16),
      // Up to three of five live chasers, and the wrecks of a few more on their way back.
      entry(GameConst::fbienemy_PoolName, EnemyTemplate(EnemyType::FBI), 8),
      entry(GameConst::flyenemy_PoolName, EnemyTemplate(EnemyType::FLYINGAQUAD), 8),
      entry(GameConst::expolsion_PoolName, ExplosionTemplate(), 12),
      entry(GameConst::bullet_PoolName, BulletTemplate(), 80),
      // A face over each wreck for its few seconds: a bomb in a crowd leaves several at once.
      entry(GameConst::LoseExpression_PoolName, LoseFaceTemplate(), 8),
      entry(GameConst::background_PoolName, GroundTileTemplate(), 9),
      // Coins and pickups stay out until taken or the level ends: a long level (six minutes and
      // more) leaves well over a hundred coins and, of the pickups, one of each kind every 40 s.
      entry(GameConst::refresh_coin_PoolName, GoodsTemplate(GoodsType::COIN), 192),
      entry(GameConst::refresh_boom_PoolName, GoodsTemplate(GoodsType::BOOM), 16),
      entry(GameConst::refresh_gasoline_PoolName, GoodsTemplate(GoodsType::GASOLINE), 16),
      entry(GameConst::refresh_liquor_PoolName, GoodsTemplate(GoodsType::LIQUOR), 16),
      entry(GameConst::refresh_shield_PoolName, GoodsTemplate(GoodsType::SHIELD), 16),
      // Panels are taken once and kept for the whole session.
      panel("UIMain", UIMainTemplate()),
      panel("UIStart", UIStartTemplate()),
      panel("UIPause", UIPauseTemplate()),
      panel("UIPass", UIPassTemplate()),
      panel("UIRevive", UIReviveTemplate()),
      panel("UIShop", UIShopTemplate()),
      panel("UISkin", UISkinTemplate()),
      panel("UILead", UILeadTemplate()),
      panel("UISpeed", UISpeedTemplate()),
      panel("UISettings", UISettingsTemplate()),
      panel("UIRank", UIRankTemplate()),
  };
}

}  // namespace game
