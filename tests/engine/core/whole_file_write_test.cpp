// A whole file written in one go: the new bytes or the old ones, never a mix; what a crash left
// half-written beside it does not block the next write, and a link planted there is not followed.
#include "engine/core/whole_file_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WholeFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/whole-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WholeFileWrite, ReplacesTheFileEvenWhereACrashLeftAHalfWrittenOne) {
  const fs::path file = dir_ / "2026-12-26-1.replay";
  std::string error;
  ASSERT_TRUE(engine::WriteWholeFile(file.string(), std::string("first\0bytes", 11), error)) << error;
  EXPECT_EQ(Text(file), std::string("first\0bytes", 11));
  // A crash between the temporary file and the rename leaves the temporary behind.
  std::ofstream(file.string() + ".part") << "half a replay";
  ASSERT_TRUE(engine::WriteWholeFile(file.string(), "second", error)) << error;
  EXPECT_EQ(Text(file), "second");
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST_F(WholeFileWrite, AFailureSaysWhyAndLeavesTheOldFileAndWhatALinkPointsAt) {
  const fs::path file = dir_ / "kept.ghost", elsewhere = dir_ / "elsewhere";
  std::string error;
  ASSERT_TRUE(engine::WriteWholeFile(file.string(), "old", error)) << error;
  std::ofstream(elsewhere) << "not ours";
  fs::create_symlink(elsewhere, file.string() + ".part");
  EXPECT_FALSE(engine::WriteWholeFile(file.string(), "new", error));
  EXPECT_NE(error.find(".part"), std::string::npos) << error;
  EXPECT_EQ(Text(file), "old");
  EXPECT_EQ(Text(elsewhere), "not ours");
  error.clear();
  EXPECT_FALSE(engine::WriteWholeFile((dir_ / "no-such-folder" / "x").string(), "new", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
