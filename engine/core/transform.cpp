/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain on every call. World setters convert into the parent's frame and go through the local
 * setters, which report the change with Touch. Changes of parent or sibling order keep the child
 * lists and the scene's root list in step, and a re-parent may run activation hooks at its end.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene_object.h"

namespace engine {

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = rotation() * (lossyScale() * local) + Vec3(0);
  return p + position();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Transform::Pose Transform::worldPose() const {
  if (!parent_) return {localPosition_, localRotation_, localScale_};
  // One climb carries position, rotation and scale together, whereas position() walks the chain
  // again for rotation and scale at each level.
  const Pose up = parent_->worldPose();
  return {up.TransformPoint(localPosition_), up.rotation * localRotation_, up.scale * localScale_};
}

// Scales multiply axis by axis without regard to rotation, so no shear is represented.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Undoes TransformPoint in reverse order: translation, rotation, then scale. Under an unrotated
  // parent at x = 10 with scale 2, a world x of 16 becomes local 3. An axis of scale 0 cannot be
  // inverted and gets 0.
  Vec3 rel = glm::inverse(parent_->rotation()) * (p - parent_->position());
  Vec3 s = parent_->lossyScale();
  SetLocalPosition({s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0});
}

void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch(Change::Placement);
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q;
  Touch(Change::Rotation);
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch(Change::Placement);
}

// A re-parent swaps the ancestors summed in version(): a new chain counted less than the old one
// would bring this transform and everything below it back to a total it had before. Lifting the
// own count by the difference keeps every total growing.
void Transform::KeepCountsGrowing(Counts oldAncestors) {
  Counts now = ChainCounts(parent_);
  // If the old ancestors summed to 7 and the new ones to 4, the own count takes the missing 3, so
  // the total does not drop.
  if (oldAncestors.placement > now.placement) counts_.placement += oldAncestors.placement - now.placement;
  if (oldAncestors.rotation > now.rotation) counts_.rotation += oldAncestors.rotation - now.rotation;
  Touch(Change::Rotation);
}

// Only unlinks from the parent; the caller must then set a new parent or place the owner among the
// roots, as SetParent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Meeting this transform above the new parent would mean a cycle, and the walks up the chain
  // would not end.
  for (Transform* t = parent; t; t = t->parent_) assert(t != this && "a transform cannot parent itself");
  // World pose, active flag and ancestor counts are all read before the links change, because
  // afterwards they would come from the new chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  const Counts oldAncestors = ChainCounts(parent_);
  Scene* scene = owner_->scene();
  scene->TreeChanged();
  if (parent_)
    DetachFromParent();
  else
    scene->RemoveRoot(owner_);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene->PlaceRoot(owner_, int(scene->roots().size()));
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // Written without a Touch of its own, as KeepCountsGrowing below ends in one. A world scale of
    // 6 under a parent of scale 2 becomes 3.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
  }
  KeepCountsGrowing(oldAncestors);
  // Comes last, so the hooks it may run see the new parent, pose and counts.
  owner_->OnHierarchyActivationChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  auto& sib = parent_->children_;
  return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_->scene()->PlaceRoot(owner_, index);
    return;
  }
  owner_->scene()->TreeChanged();
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // The index counts siblings without this one: of three children, two remain after the erase, so
  // 2 or more means last. SetAsLastSibling relies on this clamp when it passes the full child
  // count.
  index = std::clamp(index, 0, int(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ ? int(parent_->children_.size()) : int(owner_->scene()->roots().size()));
}

// Each path part picks the first direct child of that name, so "a/b" looks for b under a alone and
// does not try a second a. An empty path yields nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
