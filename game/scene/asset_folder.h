#pragma once
// The folder of built assets (art, sounds, terms, services settings): the one the app set, else
// the build's own, so tests and a game run from the build tree find them.
#include <string>

namespace game {

std::string AssetFolder();

}  // namespace game
