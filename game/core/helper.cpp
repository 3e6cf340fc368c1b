/*
 * Caches half the visible world width against the screen's change count, and does small scene
 * chores by name. AddScript relies on FindChild to fill the new component's registered fields. The
 * lookups are static and need no Helper in the scene, while the width and the vibration depend on
 * the instance's camera and setting.
 */
#include "game/core/helper.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "game/core/component_registry.h"

namespace game {

float Helper::halfScreenWidth() {
  // A cache made once would keep the width of the screen the game started on.
  if (_halfScreenWidthAt != engine::Screen::changes()) _halfScreenWidth = 0;
  // Zero marks the cache as empty, so a width of about 0 is worked out again on every call.
  if (engine::Approximately(_halfScreenWidth, 0)) {
    _halfScreenWidth = CalcHalfScreenWidth();
    _halfScreenWidthAt = engine::Screen::changes();
  }
  return _halfScreenWidth;
}

float Helper::CalcHalfScreenWidth() const {
  const engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::main();
  assert(camera && "Helper needs a camera: set mainCamera or tag one MainCamera");
  return camera->orthographicSize * camera->playAspect();
}

void Helper::Vibrate() {
  if (isShake) engine::Vibration::Vibrate();
}

void Helper::Evaluate() {}

engine::Vec3 Helper::SymmetryPoint(engine::Vec3 initPoint, engine::Vec3 symmetryPoint, Symmetry symmetry) {
  // Without the game:: prefix the call would find this method and recurse without end.
  return game::SymmetryPoint(initPoint, symmetryPoint, symmetry);
}

engine::Transform* Helper::FindChild(engine::Transform* parent, std::string_view goName) {
  if (!parent) return nullptr;
  if (engine::Transform* direct = parent->Find(goName)) return direct;
  // Each subtree is finished before the next, so a match deep under the first child beats a
  // shallower one under the second.
  for (engine::Transform* child : parent->children())
    if (engine::Transform* deeper = FindChild(child, goName)) return deeper;
  return nullptr;
}

engine::Component* Helper::AddScript(engine::SceneObject* gobj, std::string_view scriptName) {
  if (!gobj) return nullptr;
  const ComponentRegistry::Entry* type = ComponentRegistry::Find(scriptName);
  if (!type) return nullptr;
  engine::Component* added = type->add(gobj);
  // A field with no like-named descendant is not set here.
  for (const ComponentRegistry::Field& field : type->fields)
    if (engine::Transform* found = FindChild(gobj->transform(), field.name)) field.set(added, found);
  return added;
}

}  // namespace game
