#pragma once
// What contacts do to the player car. A trigger tagged "Goods" is a pickup: its event goes out and
// it goes back to its pool. A collision with a car tagged "Enemy" destroys that enemy and costs the
// player, in this order of precedence: nothing while invincible; the shield if one is up; the car
// itself on its last life; otherwise one life. Holds the life count (set by Skill_LifeCount, the
// sole handler of that event) and reports every change as UIMain_Life.
//
// Needs on the car object: CarHealth and CarBehavior (taken before the first frame).
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class BaseEventMsg;
class CarBehavior;
class CarHealth;
enum class GoodsType : int32_t;

class CarCollision : public engine::Component {
 public:
  ~CarCollision() override;

  CarHealth* carHealth = nullptr;
  CarBehavior* carBehavior = nullptr;
  int lifeCount = 0;

  // Skill_LifeCount: Params[0] is the int life count.
  void HandleLifeCount(const BaseEventMsg& msg);
  // Sends UIMain_Life with the life count.
  void SendUIMain();
  // A pickup touched: its event, then back to its pool.
  void TriggerProcess(engine::SceneObject* obj);
  // The event of a pickup kind, without parameters (None for NULL and Enemy).
  void SendMsg(GoodsType type);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  // The lives left; setting them also reports them.
  int LifeCount() const { return lifeCount; }
  void SetLifeCount(int value);
};

}  // namespace game
