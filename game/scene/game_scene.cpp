#include "game/scene/game_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void BuildGameScene(engine::Scene& scene) {
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 3;
}

}  // namespace game
