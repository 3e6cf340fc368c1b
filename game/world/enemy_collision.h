#pragma once
// An enemy car's contacts: crashing into another enemy inside the visible area costs one health
// (at 0 the car destroys itself, uncounted); a bullet's trigger destroys it at once, counted.
// Contacts with anything else (the player car included) are the player's side's business.
//
// Nothing to set on the template: enemyBehavior and enemyHealth come from the same object and
// gamecamera from the object tagged "MainCamera", before the first frame.
#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace game {

class EnemyBehavior;
class EnemyHealth;

class EnemyCollision : public engine::Component {
 public:
  EnemyBehavior* enemyBehavior = nullptr;
  EnemyHealth* enemyHealth = nullptr;
  engine::Camera* gamecamera = nullptr;

  // True when this enemy lies strictly inside the visible rectangle of gamecamera.
  bool IsHealthDecrease() const;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
