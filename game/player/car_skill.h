#pragma once
// The chosen car skin's picture and skills. Initialize() (at every start of play) reads the saved
// car, shows its picture, works out its skill values, announces them as Skill_All and starts the
// two routines some skins need: an extra life that runs out, and a bomb that goes off by itself.
//
// The car template sets `skin`, the renderer of the car picture.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/skin_id.h"
#include "game/player/skill_parameter.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CarSkill : public engine::Component {
 public:
  SkinID CarId = SkinID::Car0;
  engine::SpriteRenderer* skin = nullptr;
  float largenDuration = 0;
  int largenCondition = 0;
  int SpeendRate = 0;  // percent
  int lifeCount = 0;
  float lifeTime = 0;                            // seconds; 100 or more: the extra life never runs out
  int duration = 0;                              // seconds between automatic bombs; 0: none
  std::optional<SkillParameter> skillParameter;  // made on the first Initialize
  engine::WaitForEndOfFrame wait;

  void Initialize();
  // The car picture for CARID ("Sprite/UI/ShopUI/Car/CarN"); nullptr when there is none.
  engine::Sprite* SetSkin(int carid);
  // Base values, then the skin's change.
  void SetSkill();
  // Skill_All with [float largenDuration, int largenCondition, int SpeendRate, int lifeCount].
  void SendSkillAll();
  // Skill_LifeChange with [int lifeCount].
  void SendSkillLifeCount();
  // Game_GetBoom without parameters.
  void sendBoom();

 private:
  engine::Routine ChangeLifeCount();
  engine::Routine TriggerBoom();
};

}  // namespace game
