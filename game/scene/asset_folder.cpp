/*
 * Returns the engine's asset root, or SIREN_ASSET_DIR when that is empty.
 */
#include "game/scene/asset_folder.h"

#include "engine/core/assets.h"

namespace game {

std::string AssetFolder() {
  return engine::Assets::root().empty() ? std::string(SIREN_ASSET_DIR) : engine::Assets::root();
}

}  // namespace game
