/*
 * Runs OfferFile against a real temporary folder, which the fixture passes off as the downloads
 * folder through XDG_DOWNLOAD_DIR. One test offers the same name twice and reads both files back
 * from disk. The other offers names that are not plain file names and checks the error text and
 * that nothing was written.
 */
#include "engine/platform/file_offer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/headless_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    downloads = testing_support::MakeTempFolder("siren-offer");
    // The environment belongs to the whole process, so TearDown has to unset this again.
    setenv("XDG_DOWNLOAD_DIR", downloads.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DOWNLOAD_DIR");
    std::error_code ec;
    // The error_code overload reports a failed removal there instead of throwing out of TearDown.
    fs::remove_all(downloads, ec);
  }
  fs::path downloads;
};

TEST_F(FileOfferTest, WritesIntoTheDownloadsFolderAndNeverOverAnEarlierFile) {
  std::string where, error;
  ASSERT_TRUE(OfferFile("2026-12-26-1.replay", "first", where, error)) << error;
  EXPECT_EQ(where, (downloads / "2026-12-26-1.replay").string());
  ASSERT_TRUE(OfferFile("2026-12-26-1.replay", "second", where, error)) << error;
  EXPECT_EQ(where, (downloads / "2026-12-26-1 (2).replay").string());
  EXPECT_EQ(testing_support::ReadFileText(downloads / "2026-12-26-1.replay"), "first");
  EXPECT_EQ(testing_support::ReadFileText(where), "second");
  // Only the two offered files: no part file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(downloads), fs::directory_iterator()), 2);
}

TEST_F(FileOfferTest, RefusesANameThatIsNotAPlainFileName) {
  for (const char* name : {"", ".", "..", "../escape.replay", "a/b.replay", "a\\b.replay"}) {
    std::string where, error;
    EXPECT_FALSE(OfferFile(name, "x", where, error)) << name;
    EXPECT_NE(error.find("plain file name"), std::string::npos) << name;
  }
  EXPECT_TRUE(fs::is_empty(downloads));
  // "../escape.replay" would land beside the folder, where the emptiness check cannot see it.
  EXPECT_FALSE(fs::exists(downloads.parent_path() / "escape.replay"));
}

}  // namespace
}  // namespace engine
