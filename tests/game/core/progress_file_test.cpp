// Progress export and import against real data folders: a round trip into a fresh folder, and
// every refusal leaves the saves exactly as they were.
#include "game/core/progress_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "game/core/coin.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/save_item.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// mkdtemp overwrites the XXXXXX in place, so it needs a writable string. On failure the path is
// empty, which SetUp checks before anything is written.
fs::path MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "siren-progress-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Gives each test a temporary root of its own. The saves live in a subfolder and exported files go
// beside it, so they never show up in Disk(), which lists only the current data folder.
class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = MakeFolder();
    ASSERT_FALSE(home_.empty());
    Use(home_ / "a");
  }
  void TearDown() override {
    // Pending writes have to finish before the folder under them is deleted.
    LocalSave::Flush();
    engine::Application::SetPersistentDataPath(home_.string());
    fs::remove_all(home_);
  }
  void Use(const fs::path& folder) {
    // Flushed before the path changes, so that writes meant for the old folder are done while it
    // is still the current one.
    LocalSave::Flush();
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
  }
  // Every file of the data folder and its bytes, as on the disk once the writes landed.
  std::vector<std::pair<std::string, std::string>> Disk() const {
    LocalSave::Flush();
    std::vector<std::pair<std::string, std::string>> files;
    // The store's lock file is left out because it is no record and would blur the comparison of
    // two folders.
    for (const auto& e : fs::directory_iterator(engine::Application::persistentDataPath()))
      if (e.is_regular_file() && e.path().filename() != engine::FileStore::kLockName)
        files.emplace_back(e.path().filename().string(), ReadFile(e.path()));
    // A directory is listed in no particular order; sorting lets two snapshots be compared with
    // ==.
    std::sort(files.begin(), files.end());
    return files;
  }
  // Covers both shapes of record, single objects and a list. Later checks look for the 1234 coins
  // and for level 17.
  void SomeProgress() {
    LocalSave::Write(GameConst::FileName_Coin, Coin{1234});
    LocalSave::Write(GameConst::FileName_LocalLevel, LocalLevel{17, 0, 2});
    LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>{{0, 1}, {1, 0}, {2, 1}});
  }
  fs::path home_;
};

TEST_F(ProgressFileTest, HelloAnExportImportedIntoAFreshFolderBringsEveryRecordBack) {
  SomeProgress();
  const fs::path file = home_ / "progress.json";
  std::string error;
  ASSERT_TRUE(ProgressFile::ExportTo(file.string(), error)) << error;
  const auto before = Disk();
  // A finished export leaves no partial file next to the real one.
  EXPECT_FALSE(fs::exists(file.string() + ".part"));

  Use(home_ / "fresh");
  LocalSave::Write(GameConst::FileName_Coin, Coin{3});  // a new player's few coins are replaced
  ASSERT_TRUE(ProgressFile::ImportFrom(file.string(), error)) << error;
  // Compares names and bytes, so a record that is missing, added or merely formatted differently
  // fails here.
  EXPECT_EQ(Disk(), before) << "the imported saves differ from the exported ones";
  // Read through LocalSave, which had just been given 3 coins: a value still held in memory from
  // before the import would show here though the disk is right.
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 1234);
  EXPECT_EQ(LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel)->level, 17);

  // Once more from the imported folder: the same file, byte for byte.
  ASSERT_TRUE(ProgressFile::ExportTo((home_ / "again.json").string(), error)) << error;
  EXPECT_EQ(ReadFile(home_ / "again.json"), ReadFile(file));
}

TEST_F(ProgressFileTest, AFileWithOnlySomeRecordsReplacesThoseAndKeepsTheRest) {
  SomeProgress();
  std::string why;
  ASSERT_TRUE(ProgressFile::Import(R"({"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":9}}})", why))
      << why;
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 9);
  // The import named only Coin.json, so coins go from 1234 to 9 while the level stays at 17.
  EXPECT_EQ(LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel)->level, 17);
}

// Damaged or hostile files: each is refused with a reason, and the saves stay as they were.
TEST_F(ProgressFileTest, ARefusedImportSaysWhyAndChangesNothing) {
  // The brackets balance, so the case built from this is well-formed JSON and only its depth gives
  // a reason to refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The last field is a piece of the expected message, searched for within it, so a case may give
  // just the part that matters.
  const struct {
    const char* what;
    std::string text;
    const char* why;
  } cases[] = {
      {"empty", "", "not a Siren Dash progress file"},
      {"not JSON", "coins: lots", "not a Siren Dash progress file"},
      {"cut short", R"({"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":9)", "not a Siren Dash"},
      {"another game", R"({"game":"other","progress":1,"records":{"Coin.json":{"CoinCount":9}}})", "not a Siren Dash"},
      {"a list", R"([{"game":"siren-dash"}])", "not a Siren Dash progress file"},
      {"a later format", R"({"game":"siren-dash","progress":2,"records":{"Coin.json":{"CoinCount":9}}})", "another version"},
      {"no records", R"({"game":"siren-dash","progress":1,"records":{}})", "holds no progress"},
      {"a path for a name", R"({"game":"siren-dash","progress":1,"records":{"../../x.json":{"CoinCount":9}}})",
       "no record of this game"},
      {"the lock file", R"({"game":"siren-dash","progress":1,"records":{"siren-dash.lock":{}}})", "no record of this game"},
      {"one good, one damaged",
       R"({"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":9},"LocalLevel.json":{"level":"x"}}})",
       "LocalLevel.json in it is damaged"},
      {"out of range", R"({"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":99999999999}}})",
       "Coin.json in it is damaged"},
      {"a record of the wrong shape", R"({"game":"siren-dash","progress":1,"records":{"shop.json":{"Id":1}}})",
       "shop.json in it is damaged"},
      {"nested to the stack's end", R"({"game":"siren-dash","progress":1,"records":{"Coin.json":)" + deep + "}}",
       "not a Siren Dash progress file"},
      {"far too large", std::string(ProgressFile::kMaxBytes + 1, ' '), "far too large"},
  };
  SomeProgress();
  const auto before = Disk();
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by the one before cannot pass for this one's.
    std::string why;
    EXPECT_FALSE(ProgressFile::Import(c.text, why)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    // Importing is all or nothing: in "one good, one damaged" the valid CoinCount of 9 must not
    // land either. The snapshot is taken once, so a change made by one case also fails those after
    // it.
    EXPECT_EQ(Disk(), before) << c.what << " changed the saves";
  }
  // The disk was compared above; this checks that the value the game would read is unchanged too.
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 1234);
}

TEST_F(ProgressFileTest, FilesThatCannotBeReadOrWrittenAreRefusedWithTheirName) {
  SomeProgress();
  const auto before = Disk();
  std::string error;
  EXPECT_FALSE(ProgressFile::ImportFrom((home_ / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json: no such file"), std::string::npos) << error;
  // home_ is a folder, which exists but cannot be imported.
  EXPECT_FALSE(ProgressFile::ImportFrom(home_.string(), error));
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  const fs::path fifo = home_ / "pipe";
  // Opening a FIFO for reading normally waits for a writer, and there is none, so an importer that
  // simply opened it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ProgressFile::ImportFrom(fifo.string(), error)) << "a FIFO was read";
  WriteFile(home_ / "damaged.json", "{\"game\":\"siren-dash\",");
  EXPECT_FALSE(ProgressFile::ImportFrom((home_ / "damaged.json").string(), error));
  // ImportFrom puts the file's name in front of the reason.
  EXPECT_NE(error.find("damaged.json: it is not a Siren Dash progress file"), std::string::npos) << error;
  EXPECT_EQ(Disk(), before);

  // The parent folder does not exist, and the export reports that instead of succeeding.
  EXPECT_FALSE(ProgressFile::ExportTo((home_ / "no-such-folder" / "p.json").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
