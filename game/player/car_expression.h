#pragma once
// The emoji bubble over the player car: a drunk face on liquor, a victory face when an enemy dies
// (unless a face is already up), each for `duration` seconds, kept upright while the car turns;
// and a lose face left behind at every game over. Faces come from the chosen expression skin.
//
// The car template sets expressionCanvas (the bubble, a child of the car) and expression_Image
// (the face, inside the bubble).
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "game/core/game_timer.h"
#include "game/core/resource_dir.h"
#include "game/core/resource_prefix.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class BaseEventMsg;

class CarExpression : public engine::Component {
 public:
  ~CarExpression() override;

  engine::SceneObject* expressionCanvas = nullptr;
  engine::Image* expression_Image = nullptr;
  float duration = 3;  // seconds a face stays up
  // The countdown of the newest face; dead once it has fired.
  GameTimer::Handle timer;
  engine::Transform* rootTF = nullptr;

  void Liquor(const BaseEventMsg& msg);
  void EnemyDeath(const BaseEventMsg& msg);
  void Lose(const BaseEventMsg& msg);
  void ShowExpression(ResourceDir dir, ResourcePrefix prefix);
  // A random face of that folder and kind; nullptr when the picture is missing.
  engine::Sprite* LoadExpression(ResourceDir expDir, ResourcePrefix prefix);
  void ExpressionActive(bool active);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  ResourceDir SavedFolder() const;

  // The faces' countdowns that may still run (a later face does not stop an earlier one), so that
  // switching the car off removes them all, not only the newest.
  std::array<GameTimer::Handle, 4> hides_{};
  bool registered_ = false;
};

}  // namespace game
