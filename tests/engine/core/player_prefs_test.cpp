// The preference store: values survive a reload from the file, a missing or mistyped key reads
// as the default, and a file that is not JSON is kept aside instead of being lost.
#include "engine/core/player_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Each test points the persistent data path at its own folder and checks the store both through
// its getters and through the file on disk. PlayerPrefs keeps its values in static memory; Reload
// drops them, and the file is read again on the next access, which is why a test can write the
// file after SetUp and still have it picked up. Writes go through FileStore behind the caller, so
// the disk is looked at only after a Flush.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing a folder; the removal
    // below clears what an earlier run with the same id may have left.
    dir = fs::temp_directory_path() / ("siren-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    PlayerPrefs::Reload();
    fs::remove_all(dir);
  }
  void WriteFile(const std::string& text) { std::ofstream(dir / PlayerPrefs::kFileName) << text; }
  std::string ReadFile() {
    FileStore::Instance().Flush();  // the disk as it is once every change has landed
    std::ifstream in(dir / PlayerPrefs::kFileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
};

TEST_F(PlayerPrefsTest, HelloValuesAreWrittenAtOnceAndReadBackAfterAReload) {
  PlayerPrefs::SetInt("selectedcar", 2);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::SetFloat("volume", 0.5f);
  EXPECT_EQ(ReadFile(), "{\"selectedcar\":2,\"name\":\"Ada\",\"volume\":0.5}\n");
  EXPECT_FALSE(fs::exists(dir / "PlayerPrefs.json.tmp"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("selectedcar"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  PlayerPrefs::DeleteKey("name");
  // There is no Flush between the deletion and this Reload, so the reload has to respect a change
  // whose write may still be pending.
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, MissingOrMistypedKeysReadAsTheDefault) {
  // The string "two" is no int, and 99999999999 is above the 32-bit limit of 2147483647, so both
  // read as the default. The integer 1 is accepted as a float, but a number is not turned into a
  // string.
  WriteFile(R"({"selectedcar":"two","big":99999999999,"f":1})");
  EXPECT_EQ(PlayerPrefs::GetInt("selectedcar", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("big", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.f);
  EXPECT_EQ(PlayerPrefs::GetString("f", "x"), "x");
}

TEST_F(PlayerPrefsTest, AFileThatIsNotJsonIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string broken = "{\"selectedcar\":2";
  WriteFile(broken);
  // The capture has to exist before the first getter, because that call loads the broken file and
  // logs the warning.
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("selectedcar", 1), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  std::ifstream kept(dir / "PlayerPrefs.json.corrupt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), broken);
  PlayerPrefs::SetInt("selectedcar", 1);
  EXPECT_EQ(ReadFile(), "{\"selectedcar\":1}\n");
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeWrittenLogsAnErrorAndKeepsTheValueForTheSession) {
  std::ofstream(dir / "not-a-folder") << "x";  // even root cannot make files inside a file
  Application::SetPersistentDataPath((dir / "not-a-folder").string());
  // Reload makes the store forget what it held under the previous path, so the next call works
  // with the new one.
  PlayerPrefs::Reload();
  LogCapture log;
  PlayerPrefs::SetInt("selectedcar", 2);
  FileStore::Instance().Flush();  // written behind the frame
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "cannot write " + (dir / "not-a-folder").string() + "/PlayerPrefs.json: Not a directory"));
  // The failed write does not undo the change in memory; the value lasts until the next Reload.
  EXPECT_EQ(PlayerPrefs::GetInt("selectedcar"), 2);
}

}  // namespace
