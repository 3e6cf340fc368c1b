// The asset root is the first candidate folder that holds built assets.
#include "engine/platform/asset_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(AssetRoot, TheFirstFolderWithAnAtlasOrAudioWins) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("siren-root-" + std::to_string(::getpid()));
  fs::create_directories(base / "empty");
  fs::create_directories(base / "sounds/audio");
  fs::create_directories(base / "pictures");
  std::ofstream(base / "pictures/atlas.json") << "{}";
  const std::string none[] = {(base / "missing").string(), (base / "empty").string(), ""};
  EXPECT_EQ(engine::FirstAssetRoot(none, 3), "");
  // Two of these qualify, sounds by its audio folder and pictures by its atlas, so the order of
  // the list decides.
  const std::string some[] = {(base / "empty").string(), (base / "sounds").string(), (base / "pictures").string()};
  EXPECT_EQ(engine::FirstAssetRoot(some, 3), (base / "sounds").string());
  // Passing only the last entry shows that an atlas without any audio is enough.
  EXPECT_EQ(engine::FirstAssetRoot(some + 2, 1), (base / "pictures").string());
  fs::remove_all(base);
}

}  // namespace
