#pragma once
// Position, rotation and scale of a scene object, local to its parent, with ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject* gameObject() const { return owner_; }

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Euler(deg)); }
  Vec3 lossyScale() const;
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 TransformPoint(Vec3 local) const;
  // Position, rotation and lossy scale together, in one walk up the parents: the same values as
  // position(), rotation() and lossyScale(), to the last bit.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Vec3 TransformPoint(Vec3 local) const { return rotation * (scale * local) + Vec3(0) + position; }
  };
  Pose worldPose() const;

  // Parent space.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // Hierarchy. Children keep their sibling order.
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const { return children_[size_t(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name; "a/b" walks a path of names. nullptr when none.
  Transform* Find(std::string_view nameOrPath) const;
  Transform* root();

  // Change counters that let physics see game-code moves. version() grows whenever the world
  // placement may have changed: a write to this transform, a re-parent, or either on an ancestor;
  // rotationVersion() grows only when the world rotation may have changed. Neither ever returns
  // to an earlier value, so an unchanged value means an unmoved transform.
  uint64_t version() const { return ChainCounts(this).placement; }
  uint64_t rotationVersion() const { return ChainCounts(this).rotation; }

 private:
  friend class SceneObject;
  friend class Scene;
  enum class Change { Placement, Rotation };
  struct Counts {
    uint64_t placement = 0, rotation = 0;
  };
  // The writes counted on `t` and its ancestors. Inline: physics reads it for every body every step.
  static Counts ChainCounts(const Transform* t) {
    Counts sum;
    for (; t; t = t->parent_) {
      sum.placement += t->counts_.placement;
      sum.rotation += t->counts_.rotation;
    }
    return sum;
  }
  void Touch(Change change) {
    ++counts_.placement;
    if (change == Change::Rotation) ++counts_.rotation;
  }
  void KeepCountsGrowing(Counts oldAncestors);
  void DetachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  Counts counts_;
};

}  // namespace engine
