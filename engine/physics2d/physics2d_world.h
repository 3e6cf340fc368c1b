#pragma once
// The scene's Box2D world. Steps once per fixed step: pushes game-code moves into the bodies,
// steps, writes poses back, then delivers the contacts that began, to both sides, outside Box2D.
// Each side's object hears, and for a child collider its body's object too. A contact whose
// collider was taken out (object inactive or destroyed, collider disabled or destroyed) by an
// earlier callback is dropped; within one contact, side b is skipped if a's callback took b out.
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics2d/physics2d_capacity.h"

class b2Fixture;
class b2World;

namespace engine {

class Collider2D;

class Physics2DWorld : public SceneSystem {
 public:
  // The world is made with room for `capacity` (see Physics2DCapacity): scenes get it on their
  // first collider or body, so the room is made while the scene loads.
  explicit Physics2DWorld(Scene& scene, Physics2DCapacity capacity = {});
  ~Physics2DWorld() override;

  b2World& world() { return *world_; }
  void OnPhase(FramePhase phase) override;

  // Engine use.
  void Track(class Rigidbody2D* body);
  void Untrack(class Rigidbody2D* body);
  void TrackProbe(Rigidbody2D* body);  // a trigger-only kinematic body: see Rigidbody2D
  void UntrackProbe(Rigidbody2D* body);
  void ForgetCollider(Collider2D* collider);  // drops queued contacts of a collider going away

  int velocityIterations = 8;
  int positionIterations = 3;

 private:
  friend class Collider2D;
  struct Listener;
  struct Finder;
  struct Contact {
    Collider2D* a;  // nullptr once forgotten
    Collider2D* b;
    bool trigger;
    float px, py;
    float vx, vy;  // a's velocity minus b's at the point, before the step resolved the contact
  };
  void Step();
  void Probe();
  void ProbeTrigger(Collider2D* self, b2Fixture* fixture);
  void Dispatch();
  void Deliver(Collider2D* self, Collider2D* other, const Contact& c, Vec2 relativeVelocity);
  void TrackStatic(Collider2D* collider);
  void UntrackStatic(Collider2D* collider);

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> probes_;
  std::vector<b2Fixture*> found_;     // what the broadphase returned for one probe
  std::vector<Collider2D*> statics_;  // colliders on their own static body
  std::vector<Contact> contacts_;
  std::vector<Contact> dispatching_;
};

}  // namespace engine
