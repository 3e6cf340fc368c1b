#pragma once
// The scene's utility component: half the visible screen width, vibration gated by the player's
// setting, mirror points, descendant lookup by name and adding a component by class name.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "game/core/symmetry.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Helper : public engine::Component, public engine::SceneSingleton<Helper, engine::SingletonSlot::kSetOnCreation> {
 public:
  // The store identifier; nothing in the game reads it.
  static constexpr std::string_view APP_ID = "1000000000";

  // Instance(): the Helper made last, or nullptr while the scene has none.

  // Half the visible width in world units, computed on first use and then cached until the
  // screen's size changes (a resized window, a turned phone).
  float halfScreenWidth();
  // The camera's orthographic half-height × its aspect (width / height).
  float CalcHalfScreenWidth() const;

  // One standard device vibration, when `isShake` allows it.
  void Vibrate();
  // Bound to the start screen's support button; does nothing.
  void Evaluate();

  static engine::Vec3 SymmetryPoint(engine::Vec3 initPoint, engine::Vec3 symmetryPoint, Symmetry symmetry);
  // The descendant named `goName` ("a/b" is a path): direct children first, then each child's
  // subtree in child order. nullptr when none matches.
  static engine::Transform* FindChild(engine::Transform* parent, std::string_view goName);
  // Adds the registered component type named `scriptName` to `gobj` and wires its registered
  // fields to like-named descendants (see ComponentRegistry). Returns the new component, or
  // nullptr when `gobj` is absent or no type has that name.
  static engine::Component* AddScript(engine::SceneObject* gobj, std::string_view scriptName);

  engine::Camera* mainCamera = nullptr;  // the game camera; the scene's main camera when unset
  bool isShake = true;                   // the player's vibration setting

 private:
  float _halfScreenWidth = 0;
  unsigned _halfScreenWidthAt = 0;  // the screen's change count the cache was made at
};

}  // namespace game
