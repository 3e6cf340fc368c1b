#pragma once
// Loads assets by path through the engine's asset registry and remembers them. A present asset
// is served from the cache from then on; an absent one is looked up again at the next request.
// The cache holds pointers the registry owns, so it forgets them all when the registry says
// earlier pointers may be stale (the game never clears it; tests do).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/assets.h"

namespace game {

class ResourceLoader {
 public:
  // The asset at PATH as a T, or nullptr when there is none or the asset there is no T.
  template <class T>
  T* LoadResource(std::string_view path) {
    static_assert(std::is_base_of_v<engine::Asset, T>, "resources are engine assets");
    if (generation_ != engine::Assets::generation()) {
      cache.clear();
      generation_ = engine::Assets::generation();
    }
    if (auto it = cache.find(path); it != cache.end() && it->second) return dynamic_cast<T*>(it->second);
    T* loaded = engine::Assets::Load<T>(path);
    if (auto it = cache.find(path); it != cache.end())
      it->second = loaded;
    else
      cache.emplace(std::string(path), loaded);
    return loaded;
  }

 private:
  // Looks strings up by string_view, so a hit allocates nothing.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };

  std::unordered_map<std::string, engine::Asset*, PathHash, std::equal_to<>> cache;  // absent results too
  unsigned generation_ = engine::Assets::generation();
};

}  // namespace game
