#pragma once
// Where the built assets are: next to the program (a build tree: build/<preset>/assets beside
// build/<preset>/app), or in the install prefix (share/siren-dash/assets).
#include <string>

namespace engine {

// The first candidate folder that holds an atlas index or an audio folder; empty when none does.
std::string FindAssetRoot();
// The same search over given candidates, for tests.
std::string FirstAssetRoot(const std::string* candidates, size_t count);

}  // namespace engine
