#pragma once
// Builds emoji picture paths from a folder, a kind and an index, and loads them through one
// caching ResourceLoader: Image_Expression_Exp2, Exp_Victory, "3" → Image/Expression/Exp2/Exp_Victory_3.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/resource_dir.h"
#include "game/core/resource_loader.h"
#include "game/core/resource_prefix.h"

namespace game {

class ResourceMgr {
 public:
  // The game's one manager, made on first use and never destroyed.
  static ResourceMgr& Instance();

  // A manager with its own empty cache; the game uses Instance(), tests may keep their own.
  ResourceMgr() = default;
  ResourceMgr(const ResourceMgr&) = delete;
  ResourceMgr& operator=(const ResourceMgr&) = delete;

  // The path of picture INDEX of kind PREFIX in folder DIR. A folder or kind outside its
  // enumeration (a hand-edited save) is written as its decimal value and names no asset.
  static std::string ResourcePath(ResourceDir dir, ResourcePrefix prefix, std::string_view index);

  template <class T>
  T* LoadResource(ResourceDir dir, ResourcePrefix prefix, std::string_view index) {
    path_.clear();  // keeps its capacity: loading a cached picture allocates nothing
    AppendPath(path_, dir, prefix, index);
    return resLoader.LoadResource<T>(path_);
  }

  // Indices 0 up to the prefix's whole value minus 1 (not the picture count), absent ones
  // included as nullptr. Nothing in the game calls it.
  template <class T>
  std::vector<T*> LoadResourceAll(ResourceDir dir, ResourcePrefix prefix) {
    std::vector<T*> list;
    for (int i = 0; i < int(prefix); ++i) list.push_back(LoadResource<T>(dir, prefix, std::to_string(i)));
    return list;
  }

 private:
  static void AppendPath(std::string& out, ResourceDir dir, ResourcePrefix prefix, std::string_view index);

  ResourceLoader resLoader;
  std::string path_;
};

}  // namespace game
