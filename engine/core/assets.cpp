/*
 * Maps paths to the assets it owns and fills the map on demand from files under the root. LoadAny
 * answers from the map first, then tries the loaders in the order they were registered until one
 * yields an asset. Callers get raw pointers to owned objects, so Clear and replacing an asset
 * raise the generation to tell caches that their pointers may be dead.
 */
#include "engine/core/assets.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Looks paths up by string_view, so asking again for an asset allocates nothing.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct AssetState {
  std::string root;
  struct Registered {
    std::string extension;
    std::string subfolder;
    Assets::Loader loader;
  };
  std::vector<Registered> loaders;
  std::unordered_map<std::string, std::unique_ptr<Asset>, PathHash, std::equal_to<>> loaded;

  int diskLoads = 0;
  unsigned generation = 0;
};

AssetState& State() {
  static AssetState state;
  return state;
}

}  // namespace

void Assets::SetRoot(std::string folder) { State().root = std::move(folder); }
const std::string& Assets::root() { return State().root; }

void Assets::RegisterLoader(std::string extension, Loader loader, std::string subfolder) {
  for (auto& r : State().loaders)
    if (r.extension == extension) {
      // Replaced in place, so the extension keeps its rank when one path has files of several
      // kinds.
      r.loader = std::move(loader);
      r.subfolder = std::move(subfolder);
      return;
    }
  State().loaders.push_back({std::move(extension), std::move(subfolder), std::move(loader)});
}

void Assets::Register(const std::string& path, std::unique_ptr<Asset> asset) {
  if (asset) asset->path = path;
  auto& slot = State().loaded[path];
  // An empty slot has no live asset behind it, so filling one leaves cached pointers valid.
  if (slot) ++State().generation;
  slot = std::move(asset);
}

void Assets::Clear() {
  ++State().generation;
  State().loaded.clear();
  State().diskLoads = 0;
}

Asset* Assets::LoadAny(std::string_view path) {
  AssetState& s = State();
  if (auto it = s.loaded.find(path); it != s.loaded.end() && it->second) return it->second.get();
  if (s.root.empty() || path.empty()) return nullptr;
  std::string key(path);
  // Paths come from the game's own code, but keep them inside the asset folder all the same.
  if (key.find("..") != std::string::npos || key.front() == '/') return nullptr;
  for (const auto& [ext, subfolder, loader] : s.loaders) {
    std::string file = s.root + "/" + (subfolder.empty() ? "" : subfolder + "/") + key + ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Counted before the loader runs, so a file it turns down counts too.
    ++s.diskLoads;
    std::unique_ptr<Asset> asset = loader(file);
    if (!asset) continue;
    asset->path = key;
    Asset* raw = asset.get();
    s.loaded[key] = std::move(asset);
    return raw;
  }
  // A miss is not recorded, so a file that appears later is found by the next call.
  return nullptr;
}

int Assets::diskLoads() { return State().diskLoads; }
unsigned Assets::generation() { return State().generation; }

}  // namespace engine
