// Emoji picture paths, and the loader's cache: present pictures are kept, absent ones retried.
#include "game/core/resource_mgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/assets.h"

namespace game {
namespace {

struct TestPicture : engine::Asset {};
struct TestClip : engine::Asset {};

// Forgets a path this test registered, so later tests see it absent again.
void Unregister(const std::string& path) { engine::Assets::Register(path, nullptr); }

TEST(ResourceMgr, PathIsFolderThenKindThenIndex) {
  struct Case {
    ResourceDir dir;
    ResourcePrefix prefix;
    const char* index;
    const char* path;
  };
  const Case cases[] = {
      {ResourceDir::Image_Expression_Exp0, ResourcePrefix::Exp_Lose, "1", "Image/Expression/Exp0/Exp_Lose_1"},
      {ResourceDir::Image_Expression_Exp2, ResourcePrefix::Exp_Victory, "3", "Image/Expression/Exp2/Exp_Victory_3"},
      {ResourceDir::Image_Expression_Exp4, ResourcePrefix::Exp_Enemy, "0", "Image/Expression/Exp4/Exp_Enemy_0"},
      {ResourceDir::Image_Expression_Exp3, ResourcePrefix::Exp_Drunk, "10", "Image/Expression/Exp3/Exp_Drunk_10"},
      // A hand-edited expression index names no folder; nothing crashes.
      {ResourceDir(7), ResourcePrefix::Exp_Lose, "1", "7/Exp_Lose_1"},
      {ResourceDir(-1), ResourcePrefix(5), "0", "-1/5_0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceMgr::ResourcePath(c.dir, c.prefix, c.index), c.path);
}

TEST(ResourceMgr, LoadsThePictureAtTheBuiltPath) {
  // A folder value of its own keeps this test's pictures apart from real ones.
  const ResourceDir dir = ResourceDir(90);
  const std::string path = "90/Exp_Victory_2";
  auto owned = std::make_unique<TestPicture>();
  TestPicture* picture = owned.get();
  engine::Assets::Register(path, std::move(owned));

  ResourceMgr mgr;
  EXPECT_EQ(mgr.LoadResource<TestPicture>(dir, ResourcePrefix::Exp_Victory, "2"), picture);
  EXPECT_EQ(mgr.LoadResource<TestClip>(dir, ResourcePrefix::Exp_Victory, "2"), nullptr);  // no T there
  EXPECT_EQ(mgr.LoadResource<TestPicture>(dir, ResourcePrefix::Exp_Victory, "3"), nullptr);
  Unregister(path);
}

// Every index below the kind's whole value, not only its picture count, with absent ones kept.
TEST(ResourceMgr, LoadResourceAllAsksForEveryIndexBelowTheKindsValue) {
  const ResourceDir dir = ResourceDir(91);
  engine::Assets::Register("91/Exp_Lose_1", std::make_unique<TestPicture>());
  engine::Assets::Register("91/Exp_Lose_21", std::make_unique<TestPicture>());

  ResourceMgr mgr;
  const std::vector<TestPicture*> all = mgr.LoadResourceAll<TestPicture>(dir, ResourcePrefix::Exp_Lose);
  ASSERT_EQ(all.size(), 22u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i] != nullptr, i == 1 || i == 21) << i;
  Unregister("91/Exp_Lose_1");
  Unregister("91/Exp_Lose_21");
}

class ResourceLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("siren-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    previousRoot_ = engine::Assets::root();
    engine::Assets::SetRoot(root_.string());
    engine::Assets::RegisterLoader(".testpic", [](const std::string&) { return std::make_unique<TestPicture>(); });
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void AddFile(const std::string& path) { std::ofstream(root_ / (path + ".testpic")) << "x"; }

  std::filesystem::path root_;
  std::string previousRoot_;
};

TEST_F(ResourceLoaderTest, APresentPictureIsReadOnceAndAnAbsentOneIsTriedAgain) {
  ResourceLoader loader;
  const int loadsBefore = engine::Assets::diskLoads();
  AddFile("loader_kept");
  TestPicture* kept = loader.LoadResource<TestPicture>("loader_kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(loader.LoadResource<TestPicture>("loader_kept"), kept);
  EXPECT_EQ(engine::Assets::diskLoads() - loadsBefore, 1);

  EXPECT_EQ(loader.LoadResource<TestPicture>("loader_later"), nullptr);
  AddFile("loader_later");
  EXPECT_NE(loader.LoadResource<TestPicture>("loader_later"), nullptr);
  EXPECT_EQ(engine::Assets::diskLoads() - loadsBefore, 2);
  Unregister("loader_kept");
  Unregister("loader_later");
}

// The registry owns the pictures; once it lets them go the cache must not hand them out.
TEST(ResourceMgr, ForgetsCachedPicturesTheRegistryReplaced) {
  const ResourceDir dir = ResourceDir(93);
  const std::string path = "93/Exp_Drunk_0";
  engine::Assets::Register(path, std::make_unique<TestPicture>());
  ResourceMgr mgr;
  ASSERT_NE(mgr.LoadResource<TestPicture>(dir, ResourcePrefix::Exp_Drunk, "0"), nullptr);
  auto owned = std::make_unique<TestPicture>();
  TestPicture* replacement = owned.get();
  engine::Assets::Register(path, std::move(owned));  // frees the first picture
  EXPECT_EQ(mgr.LoadResource<TestPicture>(dir, ResourcePrefix::Exp_Drunk, "0"), replacement);
  Unregister(path);
  EXPECT_EQ(mgr.LoadResource<TestPicture>(dir, ResourcePrefix::Exp_Drunk, "0"), nullptr);
}

}  // namespace
}  // namespace game
