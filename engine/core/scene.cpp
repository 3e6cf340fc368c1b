#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Past these, a walk over the whole list is cheaper than a search per component.
constexpr size_t kFewLeaving = 16;
constexpr size_t kFewReleased = 32;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
  components_.reserve(4096);
  pendingObjects_.reserve(64);
  pendingComponents_.reserve(64);
  scratchObjects_.reserve(64);
  scratchComponents_.reserve(256);
  for (auto* list : {&startList_, &fixedList_, &updateList_, &lateList_}) list->reserve(1024);
  drawList_.reserve(2048);
  leaving_.reserve(kFewLeaving);
  released_.reserve(kFewReleased);
}

Scene::~Scene() {
  Unload();
  // Whatever hooks kept making past the unload's rounds goes without hooks; systems go last.
  for (auto& o : objects_) o->destroyed_ = true;
  for (Component* c : components_) {
    c->destroyed_ = true;
    routines_.StopAll(c);
  }
  for (Component* c : components_) c->release_(c);
  components_.clear();
  objects_.clear();
  systems_.clear();
}

void Scene::Unload() {
  // A hook may make an object on the way out (a singleton asked for); a few rounds take those,
  // and a hook that makes one every time cannot hold the unload up for ever.
  for (int round = 0; round < 4 && !roots_.empty(); ++round) {
    for (SceneObject* root : roots_) Destroy(root);
    FlushDestroys();
  }
}

void Scene::RegisterComponent(Component* c) {
  c->attachSeq_ = ++attachCount_;
  components_.push_back(c);
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  TreeChanged();
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  if (parent) {
    o->transform_.parent_ = parent->transform();
    parent->transform()->children_.push_back(o->transform());
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

SceneObject* Scene::Instantiate(const Template& t) { return Instantiate(t, nullptr, nullptr); }

SceneObject* Scene::Instantiate(const Template& t, Vec3 position, Quat rotation) {
  return Instantiate(t, &position, &rotation);
}

SceneObject* Scene::Instantiate(const Template& t, const Vec3* position, const Quat* rotation) {
  size_t firstComponent = components_.size();
  ++building_;
  SceneObject* root = t(*this);
  if (root && position) root->transform()->SetPositionAndRotation(*position, *rotation);
  --building_;
  if (building()) return root;  // the outer build wakes it
  if (root) FinishBuild(root);
  WakeBuiltSince(firstComponent);
  return root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
  size_t firstComponent = components_.size();
  ++building_;
  build(*this);
  --building_;
  if (building()) return;
  // Roots made by a hook join the list as we go; they are woken already.
  size_t n = roots_.size();
  for (size_t i = 0; i < n && i < roots_.size(); ++i)
    if (!roots_[i]->destroyed_) FinishBuild(roots_[i]);
  WakeBuiltSince(firstComponent);
}

// What a build made outside the trees just woken (another root, a component on an object that
// already existed) wakes too, in the order it was made.
void Scene::WakeBuiltSince(size_t firstComponent) {
  for (size_t i = firstComponent; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->awoken_ && !c->destroyed_ && c->owner_->activeInHierarchy_) c->owner_->ActivateComponents();
  }
}

// Runs the hooks that were held back while the copy was being configured.
void Scene::FinishBuild(SceneObject* root) {
  if (!root->activeInHierarchy_) return;
  root->ActivateComponents();
  for (size_t i = 0; i < root->transform()->children().size(); ++i) {
    SceneObject* child = root->transform()->children()[i]->gameObject();
    if (child->activeInHierarchy_) FinishBuild(child);
  }
}

void Scene::RemoveRoot(SceneObject* o) {
  if (auto it = std::find(roots_.begin(), roots_.end(), o); it != roots_.end()) roots_.erase(it);
}

void Scene::PlaceRoot(SceneObject* o, int index) {
  TreeChanged();
  RemoveRoot(o);
  roots_.insert(roots_.begin() + std::clamp(index, 0, int(roots_.size())), o);
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  object->destroyed_ = true;
  pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  pendingComponents_.push_back(component);
}

bool Scene::IsLiveAndActive(const Component* c) { return !c->destroyed_ && c->gameObject()->activeInHierarchy(); }

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  return FindWithTag(tag, [](const SceneObject&) { return true; });
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool (*accept)(const SceneObject&)) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag && accept(*o)) return o.get();
  return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
}

SceneObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

namespace {
bool Runs(const Component* c) {
  return c->enabled() && !c->destroyed() && !c->gameObject()->destroyed() && c->gameObject()->activeInHierarchy();
}
}  // namespace

void Scene::ComponentEnabled(Component* c) {
  if (!c->started_ && !c->startPending_) {
    c->startPending_ = true;
    startList_.push_back(c);
  }
  if (c->drawn_ && !c->drawListed_) ListForDrawing(c);
  if (c->listed_) return;
  c->listed_ = true;
  if (c->hooks_ & kFixedUpdate) fixedList_.push_back(c);
  if (c->hooks_ & kUpdate) updateList_.push_back(c);
  if (c->hooks_ & kLateUpdate) lateList_.push_back(c);
}

void Scene::RunStarts() {
  // Components enabled by a Start join the list behind the ones walked now and start next call.
  size_t n = startList_.size();
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    Component* c = startList_[i];
    c->startPending_ = false;
    if (c->started_ || !c->awoken_ || !Runs(c)) continue;  // re-listed when enabled again
    c->started_ = true;
    if (c->hooks_ & kStart) c->Start();
  }
  startList_.erase(startList_.begin(), startList_.begin() + long(n));
}

// Each pass walks the components listed when it began; later ones join next frame.
void Scene::RunFixedUpdate() {
  for (size_t i = 0, n = fixedList_.size(); i < n; ++i)
    if (Component* c = fixedList_[i]; c->started_ && Runs(c)) c->FixedUpdate();
}

void Scene::RunUpdate() {
  for (size_t i = 0, n = updateList_.size(); i < n; ++i)
    if (Component* c = updateList_[i]; c->started_ && Runs(c)) c->Update();
}

void Scene::RunLateUpdate() {
  for (size_t i = 0, n = lateList_.size(); i < n; ++i)
    if (Component* c = lateList_[i]; c->started_ && Runs(c)) c->LateUpdate();
}

void Scene::MayLeaveLists(Component* c) {
  listsDirty_ = true;
  if (leaving_.size() < kFewLeaving)
    leaving_.push_back(c);
  else
    leavingOverflow_ = true;
}

// A listed component is in the list of each of its hooks once, a draw-listed one in the draw list
// once; removing keeps the others in order.
void Scene::DropFromRunLists(Component* c) {
  if (c->enableSignalled_ && !c->destroyed_) return;  // back in play since
  auto drop = [c](std::vector<Component*>& list) {
    auto at = std::find(list.begin(), list.end(), c);
    assert(at != list.end());
    if (at != list.end()) list.erase(at);
  };
  if (c->listed_) {
    c->listed_ = false;
    if (c->hooks_ & kFixedUpdate) drop(fixedList_);
    if (c->hooks_ & kUpdate) drop(updateList_);
    if (c->hooks_ & kLateUpdate) drop(lateList_);
  }
  if (c->drawListed_) {
    c->drawListed_ = false;
    auto at = std::find_if(drawList_.begin(), drawList_.end(), [c](const DrawEntry& e) { return e.component == c; });
    assert(at != drawList_.end());
    if (at != drawList_.end()) drawList_.erase(at);
  }
}

void Scene::CompactRunLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  startList_.erase(std::remove_if(startList_.begin(), startList_.end(), [](Component* c) { return c->destroyed_; }),
                   startList_.end());
  if (!leavingOverflow_) {
    for (Component* c : leaving_) DropFromRunLists(c);
    leaving_.clear();
    return;
  }
  leaving_.clear();
  leavingOverflow_ = false;
  // Only the listed are walked, not every component. A component with no per-frame hook may stay
  // marked listed; re-listing it would add it nowhere.
  auto gone = [](Component* c) {
    if (c->enableSignalled_ && !c->destroyed_) return false;
    c->listed_ = false;
    return true;
  };
  for (auto* list : {&fixedList_, &updateList_, &lateList_})
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  // Removing keeps the others in order.
  std::erase_if(drawList_, [](const DrawEntry& e) {
    Component* c = e.component;
    if (c->enableSignalled_ && !c->destroyed_) return false;
    c->drawListed_ = false;
    return true;
  });
}

uint64_t Scene::DrawOrderOf(const Component* c) { return uint64_t(c->owner_->treeRank_) << 32 | c->attachSeq_; }

// Into its place when the ranks are fresh (a pooled object coming back: a search and a move);
// otherwise at the end, and the list is sorted once before it is next read.
void Scene::ListForDrawing(Component* c) {
  c->drawListed_ = true;
  if (ranksStale_ || drawUnsorted_) {
    drawList_.push_back({0, c});
    drawUnsorted_ = true;
    return;
  }
  const DrawEntry entry{DrawOrderOf(c), c};
  auto at = std::upper_bound(drawList_.begin(), drawList_.end(), entry,
                             [](const DrawEntry& a, const DrawEntry& b) { return a.order < b.order; });
  drawList_.insert(at, entry);
}

// Numbers every object in a depth-first walk, so that comparing two numbers compares places in
// the tree. Only after objects were made or moved: pooled play does neither.
void Scene::RankTree() {
  uint32_t rank = 0;
  std::vector<Transform*>& stack = scratchTransforms_;
  stack.clear();
  for (size_t i = roots_.size(); i-- > 0;) stack.push_back(roots_[i]->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->treeRank_ = rank++;
    const auto& children = t->children();
    for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]);
  }
  ranksStale_ = false;
}

const std::vector<Scene::DrawEntry>& Scene::drawList() {
  if (ranksStale_) {
    RankTree();
    for (DrawEntry& e : drawList_) e.order = DrawOrderOf(e.component);
    drawUnsorted_ = true;
  }
  if (drawUnsorted_) {
    std::sort(drawList_.begin(), drawList_.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.order < b.order; });
    drawUnsorted_ = false;
  }
  return drawList_;
}

void Scene::RunPhase(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

// OnDisable, routines stopped, OnDestroy: once per component, however many requests reached it.
void Scene::TearDown(Component* c) {
  if (c->tornDown_) return;
  c->tornDown_ = true;
  if (c->enableSignalled_) {
    c->enableSignalled_ = false;
    c->OnDisable();
  }
  routines_.StopAll(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  MayLeaveLists(c);
  if (released_.size() < kFewReleased)
    released_.push_back(c);
  else
    releasedOverflow_ = true;
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->tornDown_) return;  // went with its object earlier in this flush
  TearDown(c);
  auto& own = c->owner_->components_;
  own.erase(std::find(own.begin(), own.end(), c));
}

void Scene::DestroyNow(SceneObject* o) {
  // A child asked for beside its parent, or a parent asked for by a child's hook, goes once.
  if (o->tornDown_) return;
  o->tornDown_ = true;
  o->destroyed_ = true;
  for (size_t i = o->transform()->children().size(); i-- > 0;) DestroyNow(o->transform()->children()[i]->gameObject());
  // By index: a hook may add a component here, which then goes too.
  for (size_t i = 0; i < o->components_.size(); ++i) TearDown(o->components_[i]);
  for (auto& system : systems_) system->OnObjectDestroyed(o);
}

void Scene::FlushDestroys() {
  if (pendingObjects_.empty() && pendingComponents_.empty()) {
    CompactRunLists();
    return;
  }
  // Hooks may destroy more; keep going until nothing is pending. The scratch lists keep their
  // capacity, so destroying during play allocates nothing.
  bool objectsGone = false;
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    scratchComponents_.swap(pendingComponents_);
    for (Component* c : scratchComponents_) DestroyComponentNow(c);
    scratchComponents_.clear();
    scratchObjects_.swap(pendingObjects_);
    objectsGone |= !scratchObjects_.empty();
    for (SceneObject* o : scratchObjects_) DestroyNow(o);
    for (SceneObject* o : scratchObjects_) {
      if (Transform* p = o->transform()->parent()) {
        auto& sib = p->children_;
        if (auto it = std::find(sib.begin(), sib.end(), o->transform()); it != sib.end()) sib.erase(it);
      } else {
        RemoveRoot(o);
      }
    }
    scratchObjects_.clear();
  }
  CompactRunLists();  // before any destroyed component's memory goes back
  DropReleased();
  if (objectsGone)
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                   objects_.end());
}

// The memory goes back in the order the components came, as a walk over components_ would give it.
void Scene::DropReleased() {
  if (releasedOverflow_) {
    for (Component* c : components_)
      if (c->destroyed_) scratchComponents_.push_back(c);
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
        components_.end());
  } else if (!released_.empty()) {
    // components_ is in attach order: those few are found from the first of them on, by address.
    std::sort(released_.begin(), released_.end(),
              [](const Component* a, const Component* b) { return a->attachSeq_ < b->attachSeq_; });
    auto first = std::lower_bound(components_.begin(), components_.end(), released_.front(),
                                  [](const Component* a, const Component* b) { return a->attachSeq_ < b->attachSeq_; });
    auto kept = first;
    size_t next = 0;
    for (auto it = first; it != components_.end(); ++it) {
      if (next < released_.size() && *it == released_[next])
        ++next;
      else
        *kept++ = *it;
    }
    assert(next == released_.size());
    components_.erase(kept, components_.end());
    scratchComponents_.swap(released_);
  }
  released_.clear();
  releasedOverflow_ = false;
  for (Component* c : scratchComponents_) c->release_(c);
  scratchComponents_.clear();
}

}  // namespace engine
