#pragma once
// A fingerprint of a running game: the world (every object active in the hierarchy, its name and
// its world pose, walked in sibling order) and the saved files of the data folder. Seeded play is
// deterministic, so the same seed and input give the same hash; a pinned hash sees any change to
// play, which is then accepted on purpose. FNV-1a over exact float bits: no tolerance, by design.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/fnv1a.h"

namespace engine {

class Scene;

class StateHash {
 public:
  // Folds the world as it stands now into the hash.
  void AddWorld(const Scene& scene);
  // Folds every regular file of FOLDER whose name ends in SUFFIX, in name order, name and text.
  void AddFolder(const std::filesystem::path& folder, std::string_view suffix = ".json");
  void AddBytes(const void* data, size_t size);
  void AddText(std::string_view text) { AddBytes(text.data(), text.size()); }

  uint64_t value() const { return hash_; }
  // Sixteen lower-case hex digits.
  std::string Hex() const;

 private:
  uint64_t hash_ = kFnv1aOffset;
};

// The line a session without the bot prints when recorded or replayed, so the two can be compared:
// `{"frames":N,"state_hash":"H"}`, the hash of the active scene's world and FOLDER's saves.
std::string SessionLine(long frames, const std::string& folder);

}  // namespace engine
