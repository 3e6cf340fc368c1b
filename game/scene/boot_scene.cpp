/*
 * Builds the splash scene: a camera on black, a picture scaled to the view's height, and a First
 * component that is handed both.
 */
#include "game/scene/boot_scene.h"

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/flow/first.h"

namespace game {
namespace {

// Used by the camera and by SplashScale, so the picture still fits after a change here.
constexpr float kViewHalfHeight = 3;

// The splash covers the view's height whatever pixel size the picture has.
float SplashScale() {
  const auto* splash = engine::Assets::Load<engine::Sprite>("Sprite/960");
  if (!splash || splash->height <= 0) return 1;
  // A picture 960 pixels high at 100 pixels per unit is 9.6 units tall, so the scale is 6 / 9.6 =
  // 0.625.
  return 2 * kViewHalfHeight / (float(splash->height) / splash->pixelsPerUnit);
}

}  // namespace

void BuildBootScene(engine::Scene& scene) {
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = {0, 0, 0};
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  engine::SceneObject* picture = scene.CreateObject("Image", canvas);
  const float scale = SplashScale();
  picture->transform()->SetLocalScale({scale, scale, 1});
  engine::SceneObject* boot = scene.CreateObject("First");
  First* first = boot->AddComponent<First>();
  first->Camera = camera;
  first->image = picture->AddComponent<engine::Image>();
}

}  // namespace game
