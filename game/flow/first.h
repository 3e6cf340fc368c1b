#pragma once
// The boot scene's one component: shows the splash picture for 2 s, then loads the game scene.
#include "engine/core/component.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace game {

class First : public engine::Component {
 public:
  engine::Component* image = nullptr;  // the full-screen picture widget, when the scene has one
  engine::Camera* Camera = nullptr;
  engine::Sprite* Sprite = nullptr;

  void Awake() override;
  void Start() override;
  int loadRequests() const { return loadRequests_; }

 private:
  engine::Routine Load();
  int loadRequests_ = 0;
};

}  // namespace game
