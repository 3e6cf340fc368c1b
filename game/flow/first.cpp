/*
 * Loads the splash sprite, shows it, and after two seconds in a coroutine asks for the game scene.
 */
#include "game/flow/first.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "game/scene/scenes.h"

namespace game {

void First::Awake() { Sprite = engine::Assets::Load<engine::Sprite>("Sprite/960"); }

void First::Start() {
  // A null or unsuitable image skips the picture; the load still goes ahead.
  if (auto* picture = dynamic_cast<engine::SpriteHolder*>(image)) picture->SetSprite(Sprite);
  StartCoroutine(Load(), "Load");
}

engine::Routine First::Load() {
  co_await engine::WaitForSeconds(2);
  ++loadRequests_;
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace game
