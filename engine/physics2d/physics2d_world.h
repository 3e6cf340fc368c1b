#pragma once
// The scene's Box2D world. Steps once per fixed step: pushes game-code moves into the bodies,
// steps, writes poses back, then delivers the contacts that began, to both sides, outside Box2D.
#include <memory>
#include <vector>

#include "engine/core/scene.h"

class b2World;

namespace engine {

class Collider2D;

class Physics2DWorld : public SceneSystem {
 public:
  explicit Physics2DWorld(Scene& scene);
  ~Physics2DWorld() override;

  b2World& world() { return *world_; }
  void OnPhase(FramePhase phase) override;

  // Engine use.
  void Track(class Rigidbody2D* body);
  void Untrack(class Rigidbody2D* body);
  void ForgetCollider(Collider2D* collider);  // drops queued contacts of a collider going away

  int velocityIterations = 8;
  int positionIterations = 3;

 private:
  struct Listener;
  struct Contact {
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    float px, py;
  };
  void Step();
  void Dispatch();

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Contact> contacts_;
  std::vector<Contact> dispatching_;
};

}  // namespace engine
