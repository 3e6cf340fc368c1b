#pragma once
// The skill values every car skin starts from.
#include <cstdint>

namespace game {

struct SkillParameter {
  float largenDuration = 7;     // seconds a gun grant lasts
  int32_t largenCondition = 9;  // coins (while unarmed) per gun grant
  int32_t SpeendRate = 100;     // thrust and turn factor, percent
  int32_t lifeCount = 1;        // lives at the start of play
  float lifeTime = 0;           // seconds until an extra life runs out
};

}  // namespace game
