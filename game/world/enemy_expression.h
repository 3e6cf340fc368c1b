#pragma once
// The emoji bubble over half of the enemy cars (picked at random at each placement): once the car
// comes within `distance` of the player car it shows one of three enemy faces of the chosen
// expression skin for `duration` seconds, kept upright while the car turns.
//
// The component sits on a child of the enemy that stays active. The template sets
// expressionCanvas (the bubble, a child of that child, shown and hidden as a whole) and
// expression_Image (the face inside it), and may set distance / duration.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/game_timer.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class EnemyExpression : public engine::Component {
 public:
  engine::SceneObject* expressionCanvas = nullptr;
  engine::Image* expression_Image = nullptr;
  float distance = 0.5f;  // world units
  float duration = 3;     // seconds
  engine::RoutineHandle expressionCoroutine;
  GameTimer::Handle timer;  // the hide countdown; empty once it fired or was removed
  engine::SceneObject* player = nullptr;
  engine::SceneObject* rootTF = nullptr;  // the enemy car: the top of this object's hierarchy

  void ExpressionActive(bool active);

  void Start() override;
  void KeepUpright();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool NearPlayer() const;
  engine::Routine ShowExpression();
};

}  // namespace game
