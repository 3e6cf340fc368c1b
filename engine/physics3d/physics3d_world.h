#pragma once
// The scene's Bullet world, stepped once per fixed step like the 2D one: pushes game-code moves into
// the bodies, steps, writes poses back, then delivers the contacts that began to both sides, outside
// Bullet. A contact whose collider was taken out by an earlier callback is dropped.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider3D;
class Rigidbody3D;

struct RaycastHit3D {
  Collider3D* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float fraction = 1;  // of the way from the start to the end
};

class Physics3DWorld : public SceneSystem {
 public:
  explicit Physics3DWorld(Scene& scene);
  ~Physics3DWorld() override;

  void OnPhase(FramePhase phase) override;

  // Every enabled collider touching the sphere, in the order they joined the world.
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider3D*>& out) const;
  // The first collider the segment from FROM to TO meets, by its surface; with STATIC_ONLY only
  // the standing geometry (colliders on no body). False when the way is clear.
  bool Raycast(Vec3 from, Vec3 to, RaycastHit3D& hit, bool staticOnly = false) const;
  static constexpr float kGravity = 9.81f;

  // Engine use.
  btDiscreteDynamicsWorld& world() { return *world_; }
  void AddBody(Rigidbody3D* body);
  void RemoveBody(Rigidbody3D* body);
  void AddStatic(Collider3D* collider);
  void RemoveStatic(Collider3D* collider);
  void AddCollider(Collider3D* collider);
  void RemoveCollider(Collider3D* collider);

 private:
  struct Parts;
  struct Contact {
    Collider3D* a;
    Collider3D* b;
    Vec3 point;
  };
  void Step();
  void FindNewContacts();
  void Dispatch();
  void Forget(const btCollisionObject* object);

  Scene& scene_;
  std::unique_ptr<Parts> parts_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  std::vector<Rigidbody3D*> bodies_;
  std::vector<Collider3D*> statics_;
  std::vector<Collider3D*> colliders_;
  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  std::vector<Pair> touching_, touchingNow_;
  std::vector<Contact> contacts_;
};

}  // namespace engine
