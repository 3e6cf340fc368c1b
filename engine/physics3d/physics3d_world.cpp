/*
 * Steps Bullet once per physics phase and tells listeners which contacts began. Poses go from the
 * transforms into Bullet before the step and come back after it; then the touching pairs are
 * compared with those of the last step, and each new pair is queued in contacts_ for Dispatch.
 * Callbacks run only after the manifolds have been read, so they may take colliders out:
 * RemoveCollider blanks the queued entries and Forget drops the remembered pairs. Sphere and ray
 * queries are answered here too.
 */
#include "engine/physics3d/physics3d_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/collision3d.h"
#include "engine/physics3d/rigidbody3d.h"

namespace engine {

using physics3d::FromBt;

namespace {

constexpr int kBodyTag = 1;         // btCollisionObject user index: the pointer is a Rigidbody3D
constexpr float kTouching = 0.01f;  // metres of separation still counted as contact

bool Live(const Collider3D* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->destroyed(); }

// The collider a manifold point names: a compound child index on a body, or the static collider.
Collider3D* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kBodyTag) {
    const auto& list = static_cast<Rigidbody3D*>(object->getUserPointer())->colliders();
    if (list.empty()) return nullptr;
    // The index is a place in the body's collider list, so that list must keep the order of the
    // compound's children. A negative or out-of-range index falls back to the first collider.
    return childIndex >= 0 && size_t(childIndex) < list.size() ? list[size_t(childIndex)] : list.front();
  }
  return static_cast<Collider3D*>(object->getUserPointer());
}

Vec3 VelocityOf(const Collider3D* c) { return c->attachedRigidbody() ? c->attachedRigidbody()->velocity() : Vec3(0); }

void Deliver(Collider3D* self, Collider3D* other, Vec3 point) {
  Collision3D hit{
      other, self, other->gameObject(), other->attachedRigidbody(), point, VelocityOf(self) - VelocityOf(other)};
  SceneObject* targets[2] = {self->gameObject(), nullptr};
  // The body's object is a second target only when it differs from the collider's, or its
  // listeners would hear the contact twice.
  if (self->attachedRigidbody() && self->attachedRigidbody()->gameObject() != targets[0])
    targets[1] = self->attachedRigidbody()->gameObject();
  for (SceneObject* target : targets) {
    if (!target) continue;
    const auto& components = target->components();
    // The count is taken up front, so a component that a callback adds to this target does not
    // hear the contact.
    for (size_t i = 0, n = components.size(); i < n; ++i) {
      if (!Live(self) || !Live(other)) return;
      Component* c = components[i];
      if (auto* listener = dynamic_cast<CollisionListener3D*>(c); listener && c->isActiveAndEnabled())
        listener->OnCollisionEnter(hit);
    }
  }
}

}  // namespace

// Member order matters: the world points at the four parts above it, and reverse destruction takes
// it down first.
struct Physics3DWorld::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

Physics3DWorld::Physics3DWorld(Scene& scene) : scene_(scene), parts_(std::make_unique<Parts>()) {
  world_ = &parts_->world;
  world_->setGravity(btVector3(0, -kGravity, 0));
}

// The scene releases its components before its systems; they have left the world by then.
Physics3DWorld::~Physics3DWorld() = default;

void Physics3DWorld::OnPhase(FramePhase phase) {
  if (phase != FramePhase::PhysicsStep) return;
  Step();
  FindNewContacts();
  Dispatch();
}

void Physics3DWorld::Step() {
  const float dt = Time::fixedDeltaTime();
  for (Collider3D* c : statics_) c->PushStaticPose();
  for (Rigidbody3D* b : bodies_) {
    b->PushPose();
    b->ApplyDrag(dt);
  }
  // Zero substeps makes Bullet advance by exactly dt in one step, with no leftover time carried
  // over.
  world_->stepSimulation(dt, 0);
  for (Rigidbody3D* b : bodies_) b->PullPose();
}

// A pair is new when it touches now and did not at the end of the last step.
void Physics3DWorld::FindNewContacts() {
  touchingNow_.clear();
  btDispatcher* dispatcher = world_->getDispatcher();
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btManifoldPoint* touch = nullptr;
    // Distance is negative when the shapes penetrate. Points at 0.015 and 0.004 skip the first and
    // take the second.
    for (int k = 0; k < m->getNumContacts() && !touch; ++k)
      if (m->getContactPoint(k).getDistance() <= kTouching) touch = &m->getContactPoint(k);
    // Sorting the two pointers gives a pair one key whichever body Bullet lists first. The key
    // names whole bodies, so a second child collider touching later begins no new contact while
    // the pair lasts. Pair copies the pointers; with auto, minmax would leave references to dead
    // temporaries.
    const Pair key = std::minmax(m->getBody0(), m->getBody1());
    // A pair that touched stays touching while Bullet keeps a manifold for it (their bounds still
    // overlap), so a body resting against another does not begin the contact again and again.
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    if (!touch && !was) continue;
    // Two objects can share several manifolds; the first one that counts stands for the pair. The
    // list is still unsorted here, hence the linear search.
    if (std::find(touchingNow_.begin(), touchingNow_.end(), key) != touchingNow_.end()) continue;
    touchingNow_.push_back(key);
    // Past this line touch is set, since a pair without a touching point gets this far only if it
    // touched before.
    if (was) continue;
    Collider3D* a = ColliderOf(m->getBody0(), touch->m_index0);
    Collider3D* b = ColliderOf(m->getBody1(), touch->m_index1);
    if (a && b) contacts_.push_back({a, b, FromBt(touch->getPositionWorldOnB())});
  }
  // The next step's binary search needs this order.
  std::sort(touchingNow_.begin(), touchingNow_.end());
  touching_.swap(touchingNow_);
}

void Physics3DWorld::Dispatch() {
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const Contact c = contacts_[i];  // a copy: a callback may blank the entry
    if (!Live(c.a) || !Live(c.b)) continue;
    Deliver(c.a, c.b, c.point);
    if (Live(c.a) && Live(c.b)) Deliver(c.b, c.a, c.point);
  }
  contacts_.clear();
}

// Appends to out without clearing it, and tests the transforms as they stand now, not the poses of
// the last step.
void Physics3DWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider3D*>& out) const {
  for (Collider3D* c : colliders_)
    if (c->isActiveAndEnabled() && c->OverlapsSphere(center, radius)) out.push_back(c);
}

bool Physics3DWorld::Raycast(Vec3 from, Vec3 to, RaycastHit3D& hit, bool staticOnly) const {
  const btVector3 a = physics3d::ToBt(from), b = physics3d::ToBt(to);
  btCollisionWorld::ClosestRayResultCallback result(a, b);
  if (staticOnly) result.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
  world_->rayTest(a, b, result);
  // On a miss, hit is left untouched. On a hit, fraction runs from 0 at from to 1 at to: 4 units
  // along a 10-unit ray gives 0.4.
  if (!result.hasHit()) return false;
  hit.collider = ColliderOf(result.m_collisionObject, -1);
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld);
  hit.fraction = float(result.m_closestHitFraction);
  return true;
}

// Without this, an object that comes back, or a new one at the same address, could pass for
// already touching and begin no contact. Erasing keeps the list sorted.
void Physics3DWorld::Forget(const btCollisionObject* object) {
  std::erase_if(touching_, [object](const Pair& p) { return p.first == object || p.second == object; });
}

void Physics3DWorld::AddBody(Rigidbody3D* body) {
  world_->addRigidBody(body->body());
  bodies_.push_back(body);
}

void Physics3DWorld::RemoveBody(Rigidbody3D* body) {
  world_->removeRigidBody(body->body());
  std::erase(bodies_, body);
  Forget(body->body());
}

void Physics3DWorld::AddStatic(Collider3D* collider) {
  // The mask holds every group but the static one, so static colliders are not paired with each
  // other.
  world_->addCollisionObject(collider->static_.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  statics_.push_back(collider);
}

void Physics3DWorld::RemoveStatic(Collider3D* collider) {
  world_->removeCollisionObject(collider->static_.get());
  std::erase(statics_, collider);
  Forget(collider->static_.get());
}

void Physics3DWorld::AddCollider(Collider3D* collider) { colliders_.push_back(collider); }

void Physics3DWorld::RemoveCollider(Collider3D* collider) {
  std::erase(colliders_, collider);
  // Entries are blanked, not erased, because Dispatch may be walking this list by index when a
  // callback lands here.
  for (Contact& c : contacts_) {
    if (c.a == collider) c.a = nullptr;
    if (c.b == collider) c.b = nullptr;
  }
}

}  // namespace engine
