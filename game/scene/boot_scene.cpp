#include "game/scene/boot_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/flow/first.h"

namespace game {

void BuildBootScene(engine::Scene& scene) {
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 3;
  engine::SceneObject* boot = scene.CreateObject("First");
  First* first = boot->AddComponent<First>();
  first->Camera = cam->GetComponent<engine::Camera>();
}

}  // namespace game
