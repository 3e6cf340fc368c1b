/*
 * Settles the asset root, registers the sprite and audio loaders, then reads the atlas index under
 * that root and registers its sprites. Both failures are logged and give nullptr, but they differ:
 * with no root nothing is registered, while after a failed index load the root and loaders stay in
 * place.
 */
#include "app/asset_loading.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/platform/asset_root.h"
#include "engine/render/sprite.h"
#include "game/scene/tuning.h"

namespace app {

std::unique_ptr<engine::TextureAtlas> LoadAssets(const std::string& folder) {
#ifdef SIREN_WEB
  std::string root = folder.empty() ? std::string("/assets") : folder;  // preloaded with the page
#else
  std::string root = folder.empty() ? engine::FindAssetRoot() : folder;
#endif
  if (root.empty()) {
    engine::Debug::LogWarning(
        "no built assets next to the program or in the install prefix; pictures and sounds are absent");
    return nullptr;
  }
  engine::Debug::Log("assets from " + root);
  engine::Assets::SetRoot(root);
  engine::RegisterSpriteLoader();
  engine::RegisterAudioLoaders("audio");  // the asset build writes audio/<asset path>.wav
  std::string error;
  auto atlas = engine::TextureAtlas::LoadIndex(root, error);
  if (!atlas) {
    engine::Debug::LogWarning(error + "; pictures are absent");
    return nullptr;
  }
  // LoadIndex can return an atlas and still leave a message; it is logged and the atlas is used.
  if (!error.empty()) engine::Debug::LogWarning(error);
  atlas->RegisterSprites(game::tuning::kArtPixelsPerUnit);
  return atlas;
}

}  // namespace app
