/*
 * Steers an object along path corners found by NavMesh. SetDestination plans at once or leaves the
 * request pending; Advance plans a pending one, picks a wanted velocity from the next corner,
 * limits the change by the acceleration, and slides the object over the mesh. Paths are worked out
 * at the feet, the object's position less baseOffset, and corner distances ignore height.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

namespace {

constexpr float kCornerReached = 0.1f;  // metres

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void NavMeshAgent::OnEnable() {
  mesh_ = scene()->GetSystem<NavMesh>();
  mesh_->Add(this);
}

void NavMeshAgent::OnDisable() {
  if (mesh_) mesh_->Remove(this);
  velocity_ = Vec3(0);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  destination_ = target;
  if (!mesh_) mesh_ = scene()->GetSystem<NavMesh>();
  // True here means only that the request was kept; the later Plan's result is not reported.
  if (!mesh_->built()) {
    pending_ = true;
    return true;
  }
  return Plan(*mesh_);
}

bool NavMeshAgent::Plan(NavMesh& mesh) {
  pending_ = false;
  Vec3 feet = transform()->position() - Vec3(0, baseOffset, 0);
  // FindPath clears corners_ first, so a failed plan also drops the old path.
  if (!mesh.FindPath(feet, destination_, corners_)) return false;
  if (!corners_.empty() && glm::length(Flat(corners_.front() - feet)) < kCornerReached)
    corners_.erase(corners_.begin());
  return true;
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  pending_ = false;
}

float NavMeshAgent::remainingDistance() const {
  if (corners_.empty()) return 0;
  Vec3 at = transform()->position() - Vec3(0, baseOffset, 0);
  float total = 0;
  for (Vec3 c : corners_) {
    total += glm::length(Flat(c - at));
    at = c;
  }
  return total;
}

void NavMeshAgent::Advance(NavMesh& mesh, float dt) {
  // Comes before the dt test, so a pending path is found even in a frame with no time step.
  if (pending_ && mesh.built()) Plan(mesh);
  if (dt <= 0) return;
  Vec3 desired(0);
  if (!stopped_ && !corners_.empty()) {
    const Vec3 feet = transform()->position() - Vec3(0, baseOffset, 0);
    // Stops at the last corner, whose arrival is handled below.
    while (corners_.size() > 1 && glm::length(Flat(corners_.front() - feet)) < kCornerReached)
      corners_.erase(corners_.begin());
    const Vec3 toCorner = Flat(corners_.front() - feet);
    const float left = remainingDistance();
    if (corners_.size() == 1 && glm::length(toCorner) < kCornerReached) {
      corners_.clear();  // arrived
    } else {
      // Brake so as to come to rest at the stopping distance.
      const float brake = std::sqrt(2 * acceleration * std::max(0.f, left - stoppingDistance));
      // Speed v needs v² / 2a to stop: at 8 m/s², 0.25 m left allows 2 m/s, while 1 m allows 4 and
      // the default speed of 3.5 rules.
      const float wanted = left <= stoppingDistance ? 0.f : std::min(speed, brake);
      // Nearer corners were dropped above, so toCorner has a length to normalize.
      desired = glm::normalize(toCorner) * wanted;
    }
  }
  const Vec3 change = desired - velocity_;
  const float most = acceleration * dt;
  velocity_ += glm::length(change) > most ? glm::normalize(change) * most : change;
  // Stopping is immediate, without braking; the corners stay for Resume.
  if (stopped_) velocity_ = Vec3(0);
  if (glm::length(velocity_) < 1e-4f) {
    velocity_ = Vec3(0);
    return;
  }
  const Vec3 feet = transform()->position() - Vec3(0, baseOffset, 0);
  const Vec3 moved = mesh.MoveAlongSurface(feet, feet + velocity_ * dt);
  transform()->SetPosition(moved + Vec3(0, baseOffset, 0));
  if (updateRotation) Face(velocity_, dt);
}

void NavMeshAgent::Face(Vec3 direction, float dt) {
  direction = Flat(direction);
  if (glm::length(direction) < 1e-4f) return;
  const Quat want = glm::quatLookAtLH(glm::normalize(direction), Vec3(0, 1, 0));
  const Quat now = transform()->rotation();
  const float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
  const float step = angularSpeed * dt;
  // The first case also covers a zero angle, which would otherwise divide. A 24 degree turn with a
  // 2.4 degree step goes a tenth of the way.
  transform()->SetRotation(angle <= step ? want : Slerp(now, want, step / angle));
}

}  // namespace engine
