#pragma once
// A scene owns its objects, the order their components update in, their routines and the scene's
// systems (physics, tweens, drawing). Structural changes made during a frame are deferred:
// destroys happen at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

class SceneObject;
class Component;
class Scene;
class Transform;

// Builds a scene-object hierarchy and returns its root; instantiating runs it again for a fresh copy.
using Template = std::function<SceneObject*(Scene&)>;

enum class FramePhase { BeforeFixedStep, PhysicsStep, AfterRoutines, Render, EndOfFrame };

// A scene-wide service the frame loop drives at fixed phases.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnPhase(FramePhase phase) {}
  // Called for every object, its children included, as the end-of-frame flush destroys it and
  // before its memory goes: a system holding pointers into it lets them go here.
  virtual void OnObjectDestroyed(SceneObject* object) {}
};

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  // Unloads first when that has not been done.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // A new, active object at the origin, under `parent` when given.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds a fresh copy of `t`. Components see their configured fields before Awake runs. Then
  // everything the template built wakes, not only the returned root's tree: another root it made,
  // or a component it added to an object that already existed, gets Awake / OnEnable (and Start
  // before its first Update) too, unless it sits on an inactive object. Inside another build (a
  // template instantiating a template) the waking waits for the outermost one.
  SceneObject* Instantiate(const Template& t);
  SceneObject* Instantiate(const Template& t, Vec3 position, Quat rotation);

  // Runs `build` with hooks held back, then wakes every active object in root order, as a scene
  // load does: every configured field is in place before the first Awake.
  void Build(const std::function<void(Scene&)>& build);

  // Destroys every object as Destroy and the end-of-frame flush would, children before their
  // parents: OnDisable and OnDestroy run at unload as at any other destroy. Objects a hook makes
  // on the way out go too. The engine calls it while the scene is still the active one.
  void Unload();

  // Deferred to the end of the frame; destroying twice is harmless.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Active objects only, in creation order.
  SceneObject* FindWithTag(std::string_view tag) const;
  // The first active object with `tag` that `accept` takes, nullptr when none.
  SceneObject* FindWithTag(std::string_view tag, bool (*accept)(const SceneObject&)) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (T* t = dynamic_cast<T*>(c); t && IsLiveAndActive(c)) return t;
    return nullptr;
  }
  const std::vector<SceneObject*>& roots() const { return roots_; }

  // Systems: one per type, made on first request.
  template <class T>
  T* GetSystem() {
    for (auto& s : systems_)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    auto made = std::make_unique<T>(*this);
    T* raw = made.get();
    systems_.push_back(std::move(made));
    return raw;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  RoutineScheduler& routines() { return routines_; }

  // The drawables (engine/render/drawable.h) that are enabled and active, in scene order: roots
  // in sibling order, an object before its children, an object's components in the order they
  // were added. It follows OnEnable / OnDisable, so a frame walks only what it draws. One
  // disabled or destroyed during the frame stays listed until the frame's end: callers skip the
  // entries that are not isActiveAndEnabled(). The list must not change while it is walked.
  struct DrawEntry {
    uint64_t order;  // the scene order as a number: tree rank high, attach count low
    Component* component;
  };
  const std::vector<DrawEntry>& drawList();

  // While the scene is only read (a renderer's frame, a pointer's hit test) nothing in it moves,
  // so what is worked out from it (a widget's laid-out rectangle) may be kept until the pass ends.
  // A ReadPass marks one; readPass() names the open pass, 0 when none is. One opened inside
  // another is part of it.
  class ReadPass {
   public:
    explicit ReadPass(Scene& scene) : scene_(scene), outer_(scene.readPass_) {
      if (!outer_) scene_.readPass_ = ++scene_.readPasses_;
    }
    ~ReadPass() { scene_.readPass_ = outer_; }
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

   private:
    Scene& scene_;
    uint64_t outer_;
  };
  uint64_t readPass() const { return readPass_; }

  // The frame, in order; the engine loop calls these.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunPhase(FramePhase phase);
  void FlushDestroys();

  int objectCount() const { return int(objects_.size()); }

  // Which per-frame hooks T overrides: a type that does not override Update has &T::Update of
  // type `void (Component::*)()`. Only those hooks are called, and only on enabled, active components.
  enum Hook : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
  template <class T>
  static constexpr uint8_t HooksOf() {
    using Base = void (Component::*)();
    return uint8_t((std::is_same_v<decltype(&T::Start), Base> ? 0 : kStart) |
                   (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kFixedUpdate) |
                   (std::is_same_v<decltype(&T::Update), Base> ? 0 : kUpdate) |
                   (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kLateUpdate));
  }
  // Engine use: a component just got OnEnable / OnDisable.
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c) { MayLeaveLists(c); }
  bool building() const { return building_ > 0; }

 private:
  friend class SceneObject;
  friend class Transform;
  static bool IsLiveAndActive(const Component* c);
  void RegisterComponent(Component* c);
  SceneObject* Instantiate(const Template& t, const Vec3* position, const Quat* rotation);
  void FinishBuild(SceneObject* root);
  void WakeBuiltSince(size_t firstComponent);
  // Keeps roots_ in sibling order as objects leave and join the top level.
  void RemoveRoot(SceneObject* o);
  void PlaceRoot(SceneObject* o, int index);
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* c);
  void TearDown(Component* c);
  void CompactRunLists();
  // C was disabled or torn down: the next compaction looks for it in the run lists.
  void MayLeaveLists(Component* c);
  void DropFromRunLists(Component* c);
  void DropReleased();
  // Objects were added or moved in the tree: the tree ranks are recomputed before the next draw.
  void TreeChanged() { ranksStale_ = true; }
  void ListForDrawing(Component* c);
  void RankTree();
  static uint64_t DrawOrderOf(const Component* c);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;
  // Enabled, active components by hook, in the order they were enabled; disabled ones linger
  // until the lists are compacted at the end of the frame.
  std::vector<Component*> startList_, fixedList_, updateList_, lateList_;
  bool listsDirty_ = false;
  // The few components that may have left the lists since the last compaction, so that a bullet
  // going back to its pool costs a search for it instead of a look at every listed component;
  // past the room, every entry is looked at.
  std::vector<Component*> leaving_;
  bool leavingOverflow_ = false;
  // Those torn down in this flush, to go from components_ (in its order) and back to their blocks.
  std::vector<Component*> released_;
  bool releasedOverflow_ = false;
  std::vector<DrawEntry> drawList_;  // sorted by order unless drawUnsorted_
  bool drawUnsorted_ = false;
  bool ranksStale_ = true;
  uint32_t attachCount_ = 0;
  std::vector<SceneObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<SceneObject*> scratchObjects_;
  std::vector<Component*> scratchComponents_;
  std::vector<Transform*> scratchTransforms_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  RoutineScheduler routines_;
  int building_ = 0;
  uint64_t readPasses_ = 0, readPass_ = 0;
};

}  // namespace engine
