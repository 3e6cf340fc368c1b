// The state hash sees what play changed and nothing else.
#include "engine/core/state_hash.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace {

// Hashes a scene, or a folder of save files, and checks which changes alter the result. Every
// comparison starts from a fresh hash, because a StateHash gathers what is added to it. The scene
// test changes one object at a time and the folder test changes one file, so a difference has a
// single cause.
std::string HashOf(const engine::Scene& scene) {
  engine::StateHash hash;
  hash.AddWorld(scene);
  return hash.Hex();
}

TEST(StateHash, FollowsActivePosesOnly) {
  engine::Scene scene;
  engine::SceneObject* car = scene.CreateObject("car");
  engine::SceneObject* wheel = scene.CreateObject("wheel", car);
  engine::SceneObject* coin = scene.CreateObject("coin");
  const std::string start = HashOf(scene);
  // Sixteen hex digits are 64 bits, with leading zeros kept.
  EXPECT_EQ(start.size(), 16u);

  coin->SetActive(false);
  const std::string hidden = HashOf(scene);
  EXPECT_NE(hidden, start);
  coin->transform()->SetPosition({5, 5, 0});  // moving what is hidden changes nothing
  EXPECT_EQ(HashOf(scene), hidden);

  wheel->transform()->SetLocalPosition({0, 1e-6f, 0});  // a child's move, however small, is seen
  EXPECT_NE(HashOf(scene), hidden);
}

TEST(StateHash, FolderIsReadInNameOrderAndOnlyItsSaves) {
  const auto make = [](const std::filesystem::path& dir, std::initializer_list<const char*> order) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before hashing.
    for (const char* name : order) std::ofstream(dir / name) << name << "-text\n";
    std::ofstream(dir / "siren-dash.log") << dir.string();  // not a save: differs between the two
  };
  // The process id keeps test processes running side by side out of each other's folders.
  const auto base = std::filesystem::temp_directory_path() / ("state-hash-" + std::to_string(::getpid()));
  // Both folders get the same names and texts, made in a different order.
  make(base / "a", {"Coin.json", "shop.json", "Lead.json"});
  make(base / "b", {"shop.json", "Lead.json", "Coin.json"});
  engine::StateHash a, b, empty;
  a.AddFolder(base / "a");
  b.AddFolder(base / "b");
  // A folder that is not there must be accepted.
  empty.AddFolder(base / "missing");
  EXPECT_EQ(a.Hex(), b.Hex());
  EXPECT_NE(a.Hex(), empty.Hex());
  // Opening for output replaces the old text, so only the contents change, not the name.
  std::ofstream(base / "b" / "Coin.json") << "{\"coinCount\":1}\n";
  engine::StateHash changed;
  changed.AddFolder(base / "b");
  EXPECT_NE(changed.Hex(), a.Hex());
  std::filesystem::remove_all(base);
}

}  // namespace
