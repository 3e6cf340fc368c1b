#pragma once
// The names shared across the game: object-pool names, tags and child names, save-file names.
// Tags are compared with plain string equality.
#include <cstdint>
#include <string_view>

namespace game {

class GameConst {
 public:
  GameConst() = delete;

  // Pool names.
  static constexpr std::string_view expolsion_PoolName = "Explosion";
  static constexpr std::string_view background_PoolName = "background";
  static constexpr std::string_view enemy_PoolName = "Enemy";
  static constexpr std::string_view flyenemy_PoolName = "FlyEnemy";
  static constexpr std::string_view fbienemy_PoolName = "FBIEnemy";
  static constexpr std::string_view Car_PoolName = "Car";
  static constexpr std::string_view bullet_PoolName = "Bullet";
  static constexpr std::string_view LoseExpression_PoolName = "LoseExpression";
  static constexpr std::string_view refresh_boom_PoolName = "boom";
  static constexpr std::string_view refresh_coin_PoolName = "coin";
  static constexpr std::string_view refresh_gasoline_PoolName = "gasoline";
  static constexpr std::string_view refresh_liquor_PoolName = "liquor";
  static constexpr std::string_view refresh_shield_PoolName = "shield";
  static constexpr std::string_view refresh_enemytip_PoolName = "enemytip";

  // Tags, and the names of the car's shield and gun children.
  static constexpr std::string_view player_Tag = "Player";
  static constexpr std::string_view enemy_Tag = "Enemy";
  static constexpr std::string_view goods_Tag = "Goods";
  static constexpr std::string_view shield_Tag = "Shield";
  static constexpr std::string_view maincamera_Tag = "MainCamera";
  static constexpr std::string_view Weapon_L_Tag = "Weapon_L";
  static constexpr std::string_view Weapon_R_Tag = "Weapon_R";
  static constexpr std::string_view Bullet_Tag = "Bullet";

  // Picture counts; nothing reads them.
  static constexpr int32_t Exp_Victory_Count = 23;
  static constexpr int32_t Exp_Money_Count = 3;
  static constexpr int32_t Exp_Drunk_Count = 3;
  static constexpr int32_t Exp_Enemy_Count = 9;

  // Save files in the persistent data folder (see LocalSave).
  static constexpr std::string_view FileName_CarId = "CarIdFile.json";
  static constexpr std::string_view FileName_Shop = "shop.json";
  static constexpr std::string_view FileName_SoundManager = "SoundAndMusic.json";
  static constexpr std::string_view FileName_Settings = "Settings.json";
  static constexpr std::string_view FileName_LevelTerm = "LevelTerm.json";
  static constexpr std::string_view FileName_LocalLevel = "LocalLevel.json";
  static constexpr std::string_view FileName_Test = "Test.txt";  // names no file the game uses
  static constexpr std::string_view FileName_RandomLevel = "RandomLevel.json";
  static constexpr std::string_view FileName_Coin = "Coin.json";
  static constexpr std::string_view FileName_Expression = "Expression.json";
  static constexpr std::string_view FileName_Exhaust = "Exhaust.json";
  static constexpr std::string_view FileName_Lead = "Lead.json";
  static constexpr std::string_view FileName_CareerBests = "CareerBests.json";
};

}  // namespace game
