#pragma once
// The built assets a session draws and plays from: the asset root (FOLDER when given, else the
// one next to the program or in the install prefix), its loaders and the atlas' sprites. Missing
// assets are absent, not fatal: a warning says so and the result is nullptr.
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace app {

std::unique_ptr<engine::TextureAtlas> LoadAssets(const std::string& folder);

}  // namespace app
