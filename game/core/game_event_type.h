#pragma once
// What happened, as the event bus keys it. The values are fixed; handlers are kept by them.
#include <cstdint>

namespace game {

enum class GameEventType : int32_t {
  None = 0,
  Game_LevelComplete = 1,
  Game_GameOver = 2,
  Game_Death = 3,
  Game_GetCoin = 4,
  Game_GetLiquor = 5,
  Game_GetShield = 6,
  Game_GetGasoline = 7,
  Game_GetBoom = 8,
  Enemy_Death = 9,
  Delay_Handle = 10,
  RefreshTip = 11,
  UIMain_Coin = 12,
  UIMain_Life = 13,
  UIMain_Level = 14,
  UIMain_CoinNum = 15,
  UIStart_CarId = 16,
  Skill_All = 17,
  Skill_Speed = 18,
  Skill_LifeCount = 19,
  Skill_LifeChange = 20,
  Level_Pass = 21,
  Level_Params = 22,
};

}  // namespace game
