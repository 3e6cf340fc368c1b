#pragma once
// The asset registry: assets are named by path without extension ("Sprite/BG/BG1") under one root
// folder of built assets. A missing asset is absent (nullptr), never an error.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;  // the name it was loaded under
};

class Assets {
 public:
  using Loader = std::function<std::unique_ptr<Asset>(const std::string& file)>;

  // The folder the built assets live in; empty means none (only registered assets exist).
  static void SetRoot(std::string folder);
  static const std::string& root();

  // A loader for files with this extension (".png", ".wav"), looked for under ROOT/SUBFOLDER when a
  // subfolder is given (the built sounds sit in ROOT/audio); later registrations of the same
  // extension replace earlier ones.
  static void RegisterLoader(std::string extension, Loader loader, std::string subfolder = "");

  // Puts an asset in memory under PATH (generated art, tests). Replaces an earlier one.
  static void Register(const std::string& path, std::unique_ptr<Asset> asset);
  // Forgets every loaded and registered asset (loaders stay).
  static void Clear();

  // The asset at PATH as a T, loading it on first use; nullptr when there is none or it is no T.
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadAny(path));
  }
  static Asset* LoadAny(std::string_view path);

  // How many times a file was read from disk; lets callers check their own caching.
  static int diskLoads();
  // Changes whenever an asset pointer handed out before may have become invalid (Clear, or a
  // Register over a path in use), so caches of asset pointers know to forget them.
  static unsigned generation();
};

}  // namespace engine
