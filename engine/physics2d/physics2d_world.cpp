#include "engine/physics2d/physics2d_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace {

// Capacities that cover a busy level; a larger peak grows them once and they stay grown.
constexpr size_t kBodyCapacity = 1024;
constexpr size_t kContactCapacity = 256;

bool Live(const Collider2D* c) { return c->isActiveAndEnabled() && !c->gameObject()->destroyed(); }

// Every enabled component of `object` that existed when the delivery began.
template <class F>
void ForEachListener(SceneObject* object, F&& f) {
  const auto& components = object->components();
  for (size_t i = 0, n = components.size(); i < n; ++i)
    if (Component* c = components[i]; c->isActiveAndEnabled() && !object->destroyed()) f(c);
}

// A flat list whose members know their slot: O(1) removal by swapping the last one in.
template <class T>
void AddToSlotList(std::vector<T*>& list, T* item, int T::*slot) {
  assert(item->*slot < 0);
  item->*slot = int(list.size());
  list.push_back(item);
}

template <class T>
void RemoveFromSlotList(std::vector<T*>& list, T* item, int T::*slot) {
  size_t at = size_t(item->*slot);
  assert(at < list.size() && list[at] == item);
  list[at] = list.back();
  list[at]->*slot = int(at);
  list.pop_back();
  item->*slot = -1;
}

// Each collider on a probe's body, with its fixture.
template <class F>
void ForEachProbeTrigger(const Rigidbody2D* probe, F&& f) {
  for (b2Fixture* fixture = probe->body()->GetFixtureList(); fixture; fixture = fixture->GetNext())
    if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) f(c, fixture);
}

}  // namespace

// Only records; game code never runs inside Box2D's step.
struct Physics2DWorld::Listener : b2ContactListener {
  explicit Listener(Physics2DWorld& w) : owner(w) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return;  // a fixture made straight through world()
    Contact c{a, b, fa->IsSensor() || fb->IsSensor(), 0, 0, 0, 0};
    if (!c.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = contact->GetManifold()->pointCount;
      b2Vec2 p = fa->GetBody()->GetPosition();
      if (n > 0) {
        p.SetZero();
        for (int i = 0; i < n; ++i) p += wm.points[i];
        p *= 1.f / float(n);
      }
      // Velocities here are the ones the bodies came in with: the solver has not run yet.
      b2Vec2 v = fa->GetBody()->GetLinearVelocityFromWorldPoint(p) - fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
      c.px = p.x;
      c.py = p.y;
      c.vx = v.x;
      c.vy = v.y;
    }
    owner.contacts_.push_back(c);
  }

  Physics2DWorld& owner;
};

Physics2DWorld::Physics2DWorld(Scene& scene, Physics2DCapacity capacity)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
  ReserveCapacity(*world_, capacity);
  world_->SetContactListener(listener_.get());
  bodies_.reserve(kBodyCapacity);
  probes_.reserve(kContactCapacity);
  found_.reserve(kContactCapacity);
  statics_.reserve(kBodyCapacity);
  contacts_.reserve(kContactCapacity);
  dispatching_.reserve(kContactCapacity);
}

Physics2DWorld::~Physics2DWorld() { world_.reset(); }

void Physics2DWorld::OnPhase(FramePhase phase) {
  if (phase != FramePhase::PhysicsStep) return;
  Step();
  Dispatch();
}

void Physics2DWorld::Step() {
  for (Rigidbody2D* rb : bodies_) rb->PushPose();
  for (Collider2D* c : statics_) c->PushStaticPose();
  Probe();  // where Box2D's step would look at its sensors: before it solves
  world_->Step(Time::fixedDeltaTime(), velocityIterations, positionIterations);
  for (Rigidbody2D* rb : bodies_) rb->PullPose();
}

// A contact is delivered only if both colliders are still live when its turn comes (an earlier
// callback may have switched one off). Then side a hears first, side b next unless a's callback
// took b out (Deliver checks). The order of a and b is Box2D's.
void Physics2DWorld::Dispatch() {
  if (contacts_.empty()) return;
  dispatching_.swap(contacts_);
  for (size_t i = 0; i < dispatching_.size(); ++i) {
    const Contact c = dispatching_[i];  // a copy: ForgetCollider may blank the entry mid-delivery
    if (!c.a || !c.b || !Live(c.a) || !Live(c.b)) continue;
    Deliver(c.a, c.b, c, {c.vx, c.vy});
    Deliver(c.b, c.a, c, {-c.vx, -c.vy});
  }
  dispatching_.clear();
}

// To the collider's own object and, for a child collider, to its body's object too.
void Physics2DWorld::Deliver(Collider2D* self, Collider2D* other, const Contact& c, Vec2 relativeVelocity) {
  SceneObject* targets[2] = {self->gameObject(), nullptr};
  if (self->body_ && self->body_->gameObject() != targets[0]) targets[1] = self->body_->gameObject();
  for (SceneObject* target : targets) {
    if (!target || !Live(self)) return;
    if (c.trigger) {
      ForEachListener(target, [&](Component* k) { k->OnTriggerEnter2D(other); });
    } else {
      Collision2D hit{other, self, other->gameObject(), other->attachedRigidbody(), {c.px, c.py}, relativeVelocity};
      ForEachListener(target, [&](Component* k) { k->OnCollisionEnter2D(hit); });
    }
  }
}

void Physics2DWorld::ForgetCollider(Collider2D* collider) {
  for (auto* list : {&contacts_, &dispatching_})
    for (Contact& c : *list) {
      if (c.a == collider) c.a = nullptr;
      if (c.b == collider) c.b = nullptr;
    }
  // Off or gone: an overlap with it that begins again is new, and a probe's own start afresh.
  collider->touchingCount_ = 0;
  for (Rigidbody2D* probe : probes_)
    ForEachProbeTrigger(probe, [collider](Collider2D* c, b2Fixture*) {
      Collider2D** end = c->touching_ + c->touchingCount_;
      c->touchingCount_ = int(std::remove(c->touching_, end, collider) - c->touching_);
    });
}

// Which fixtures' fat boxes overlap a box, as Box2D's own pair search finds them.
struct Physics2DWorld::Finder : b2QueryCallback {
  explicit Finder(std::vector<b2Fixture*>& out) : found(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*>& found;
};

void Physics2DWorld::Probe() {
  for (Rigidbody2D* probe : probes_)
    ForEachProbeTrigger(probe, [this](Collider2D* self, b2Fixture* f) { ProbeTrigger(self, f); });
}

// A trigger meets what Box2D lets a sensor on a kinematic body meet: colliders on dynamic bodies
// that pass the contact filter, touching when their shapes overlap. An overlap it did not have at
// the last probe begins a contact.
void Physics2DWorld::ProbeTrigger(Collider2D* self, b2Fixture* fixture) {
  const b2Shape* shape = fixture->GetShape();
  const b2Transform& at = fixture->GetBody()->GetTransform();
  found_.clear();
  Finder finder(found_);
  for (int child = 0; child < shape->GetChildCount(); ++child) {
    b2AABB box;
    shape->ComputeAABB(&box, at, child);
    world_->QueryAABB(&finder, box);
  }
  Collider2D* before[Collider2D::kMaxTouching];
  const int beforeCount = self->touchingCount_;
  std::copy(self->touching_, self->touching_ + beforeCount, before);
  self->touchingCount_ = 0;
  b2ContactFilter* filter = world_->GetContactManager().m_contactFilter;
  for (b2Fixture* g : found_) {
    auto* other = reinterpret_cast<Collider2D*>(g->GetUserData().pointer);
    if (!other || g->GetBody()->GetType() != b2_dynamicBody) continue;
    if (filter && !filter->ShouldCollide(fixture, g)) continue;
    Collider2D** seen = self->touching_ + self->touchingCount_;
    if (std::find(self->touching_, seen, other) != seen) continue;  // met through another child
    bool overlaps = false;
    for (int i = 0; i < shape->GetChildCount() && !overlaps; ++i)
      for (int j = 0; j < g->GetShape()->GetChildCount() && !overlaps; ++j)
        overlaps = b2TestOverlap(shape, i, g->GetShape(), j, at, g->GetBody()->GetTransform());
    if (!overlaps) continue;
    if (self->touchingCount_ < Collider2D::kMaxTouching) self->touching_[self->touchingCount_++] = other;
    if (std::find(before, before + beforeCount, other) == before + beforeCount)
      contacts_.push_back({self, other, true, 0, 0, 0, 0});
  }
}

void Physics2DWorld::Track(Rigidbody2D* body) {
  if (body->trackIndex_ < 0) AddToSlotList(bodies_, body, &Rigidbody2D::trackIndex_);
}

void Physics2DWorld::Untrack(Rigidbody2D* body) {
  if (body->trackIndex_ >= 0) RemoveFromSlotList(bodies_, body, &Rigidbody2D::trackIndex_);
}

void Physics2DWorld::TrackProbe(Rigidbody2D* body) {
  if (body->probeIndex_ < 0) AddToSlotList(probes_, body, &Rigidbody2D::probeIndex_);
}

void Physics2DWorld::UntrackProbe(Rigidbody2D* body) {
  if (body->probeIndex_ < 0) return;
  RemoveFromSlotList(probes_, body, &Rigidbody2D::probeIndex_);
  ForEachProbeTrigger(body, [](Collider2D* c, b2Fixture*) { c->touchingCount_ = 0; });  // every overlap is new again
}

void Physics2DWorld::TrackStatic(Collider2D* collider) { AddToSlotList(statics_, collider, &Collider2D::staticIndex_); }

void Physics2DWorld::UntrackStatic(Collider2D* collider) {
  RemoveFromSlotList(statics_, collider, &Collider2D::staticIndex_);
}

}  // namespace engine
