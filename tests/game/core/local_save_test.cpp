// The save store against a real temporary data folder: exact file texts, defaults, files that
// are missing or damaged, failed writes, deleting.
#include "game/core/local_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "game/core/coin.h"
#include "game/core/exhaust.h"
#include "game/core/expression.h"
#include "game/core/game_const.h"
#include "game/core/lead.h"
#include "game/core/level_term.h"
#include "game/core/local_level.h"
#include "game/core/random_level.h"
#include "game/core/save_car_id.h"
#include "game/core/save_item.h"
#include "game/core/save_sound_and_music.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Gives each test an empty data folder of its own and points the process-wide data path at it.
// Saves land on the disk later than Write returns, so the helpers that look at the disk flush
// first, and those that change it behind the store make the store forget what it knows.
class LocalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X characters in place, so the pattern has to be a writable string,
    // and folder_ can be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "siren-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    engine::Application::SetPersistentDataPath(folder_.string());
  }
  // One test calls this pair by hand between its cases, so TearDown followed by SetUp must leave a
  // usable fixture.
  void TearDown() override {
    // Flushing comes first, so that a save still waiting does not land while the folder is being
    // removed or after it has gone.
    LocalSave::Flush();
    fs::remove_all(folder_);
  }

  fs::path PathOf(std::string_view name) const { return folder_ / name; }
  // The disk as it is once every save made so far has landed.
  std::string ReadRaw(std::string_view name) const {
    LocalSave::Flush();
    // Binary mode keeps carriage returns and other bytes as they are. A file that is missing or
    // cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // As another session would: the next reads go to the disk.
  void WriteRaw(std::string_view name, const std::string& text) const {
    // Without this, Get could answer from an earlier save instead of the text placed here.
    engine::FileStore::Instance().Forget();
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // It creates no folders: a name with a subfolder needs that folder made beforehand.
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

  // Checks both directions with one record: the exact bytes on the disk, then the record read back
  // from them. The json is passed without the final newline that the store adds. A failed ASSERT
  // leaves this helper only, and the calling test goes on.
  template <class T>
  void ExpectSavedAs(std::string_view file, const T& record, const std::string& json) {
    SCOPED_TRACE(std::string(file));
    LocalSave::Write(file, record);
    EXPECT_EQ(ReadRaw(file), json + "\n");
    const std::optional<T> back = LocalSave::Get<T>(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == record);
  }

  fs::path folder_;
};

// The level and the text must match on the same line; a warning and an unrelated error that holds
// the text do not add up to a match.
bool HasLine(const engine::LogCapture& log, LogLevel level, std::string_view part) {
  for (const engine::LogLine& line : log.lines)
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(LocalSaveTest, HelloSaveAndReadBack) {
  LocalSave::Write(GameConst::FileName_Coin, Coin{120});
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 120);
  // The doubled slash is part of the expected string. The fixture's own PathOf joins with a single
  // one, so the two strings differ while naming the same file.
  EXPECT_EQ(LocalSave::PathOf(GameConst::FileName_Coin), folder_.string() + "//Coin.json");
}

TEST_F(LocalSaveTest, EveryRecordIsWrittenAsCompactJsonInFieldOrder) {
  ExpectSavedAs(GameConst::FileName_Coin, Coin{-5}, R"({"CoinCount":-5})");
  ExpectSavedAs(GameConst::FileName_Lead, Lead{false}, R"({"islead":false})");
  ExpectSavedAs(GameConst::FileName_LocalLevel, LocalLevel{7, 0, 3}, R"({"level":7,"levelType":0,"nextType":3})");
  ExpectSavedAs(GameConst::FileName_LevelTerm, std::vector<LevelTerm>{{1, 5}, {2, 0}, {3, 1}, {4, 0}, {5, 0}},
                R"([{"LevelType":1,"LevelCount":5},{"LevelType":2,"LevelCount":0},{"LevelType":3,"LevelCount":1},)"
                R"({"LevelType":4,"LevelCount":0},{"LevelType":5,"LevelCount":0}])");
  using enum LevelType;
  // Level types are stored as numbers and in list order, not sorted: the second list runs
  // CollectCoin 1, DestoryCar 3, DestoryCarTenMin 4, SpeedupTime 5, SurviveTime 2.
  ExpectSavedAs(GameConst::FileName_RandomLevel,
                RandomLevel{std::vector{DestoryCar},
                            std::vector{CollectCoin, DestoryCar, DestoryCarTenMin, SpeedupTime, SurviveTime}},
                R"({"Use":[3],"All":[1,3,4,5,2]})");
  // A list that was never set is written as null, which keeps it apart from an empty list, written
  // as [].
  ExpectSavedAs(GameConst::FileName_RandomLevel, RandomLevel{}, R"({"Use":null,"All":null})");
  ExpectSavedAs(GameConst::FileName_SoundManager, SaveSoundAndMusic{true, false}, R"({"Sound":true,"Shake":false})");
  ExpectSavedAs(GameConst::FileName_CarId, SaveCarID{4}, R"({"CarID":4})");
  ExpectSavedAs(GameConst::FileName_Expression, Expression{2}, R"({"expression":2})");
  ExpectSavedAs(GameConst::FileName_Exhaust, Exhaust{23}, R"({"exhaust":23})");

  // Builds 27 entries, ids 0 to 26, with only id 0 owned, and the expected text alongside. The
  // comma goes in front of every entry but the first, so no trailing one has to be removed.
  std::vector<SaveItem> shop;
  std::string shopJson = "[";
  for (int32_t id = 0; id <= 26; ++id) {
    shop.push_back({id, id == 0 ? 1 : 0});
    shopJson +=
        (id ? "," : "") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"Has":)" + (id == 0 ? "1" : "0") + "}";
  }
  ExpectSavedAs(GameConst::FileName_Shop, shop, shopJson + "]");
}

TEST_F(LocalSaveTest, AMissingFileIsAbsentWithOneWarningAndStaysMissing) {
  engine::LogCapture log;
  EXPECT_FALSE(LocalSave::Get<Coin>(GameConst::FileName_Coin).has_value());
  // The count covers every level, so together with the next check it shows that the single line is
  // the warning.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Coin.json: No such file or directory"));
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Coin)));
}

TEST_F(LocalSaveTest, EachWriteReplacesTheWholeFileAndEachGetReadsItAgain) {
  LocalSave::Write(GameConst::FileName_Coin, Coin{1000});
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 1000);
  // The new text is shorter than the one before it, 95 against 1000, so leftover characters would
  // show if the file were overwritten without being cut.
  LocalSave::Write(GameConst::FileName_Coin, Coin{95});
  EXPECT_EQ(ReadRaw(GameConst::FileName_Coin), "{\"CoinCount\":95}\n");
  WriteRaw(GameConst::FileName_Coin, R"({"CoinCount":7})");
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 7);
  // Counts the entries in the folder: Coin.json and nothing else, so no temporary file stayed
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no leftovers
}

TEST_F(LocalSaveTest, ReadingKeepsDefaultsForMissingKeysAndToleratesLayout) {
  // The default of islead is true, so an empty object has to give true; a zeroed record would give
  // false.
  WriteRaw(GameConst::FileName_Lead, "{}");
  EXPECT_TRUE(LocalSave::Get<Lead>(GameConst::FileName_Lead)->islead);
  // A byte order mark in front and a Windows line end behind are both accepted.
  WriteRaw(GameConst::FileName_Lead, "\xEF\xBB\xBF{\"islead\":false}\r\n");
  EXPECT_FALSE(LocalSave::Get<Lead>(GameConst::FileName_Lead)->islead);

  // Keys may come in another order, unknown ones are skipped with their whole value, and
  // levelType, which is not named, stays 0.
  WriteRaw(GameConst::FileName_LocalLevel, "{\n  \"nextType\": 4,\r\n  \"level\": 3, \"unknown\": [1]\n}\n");
  EXPECT_TRUE(*LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel) == (LocalLevel{3, 0, 4}));
  // One value is read from the start; what follows it is not looked at.
  WriteRaw(GameConst::FileName_Coin, R"({"CoinCount":7.0} and more)");
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 7);

  // A key that is not there leaves the list unset, while [] gives a list that is set and empty.
  // The comparison tells the two apart.
  WriteRaw(GameConst::FileName_RandomLevel, R"({"All":[]})");
  EXPECT_TRUE(*LocalSave::Get<RandomLevel>(GameConst::FileName_RandomLevel) ==
              (RandomLevel{std::nullopt, std::vector<LevelType>{}}));
}

// Reads FILE as the record the game keeps there; true when it came back absent.
bool ReadsAbsent(std::string_view file) {
  if (file == GameConst::FileName_Coin) return !LocalSave::Get<Coin>(file);
  if (file == GameConst::FileName_Lead) return !LocalSave::Get<Lead>(file);
  if (file == GameConst::FileName_RandomLevel) return !LocalSave::Get<RandomLevel>(file);
  if (file == GameConst::FileName_LevelTerm) return !LocalSave::Get<std::vector<LevelTerm>>(file);
  ADD_FAILURE() << "no record for " << file;
  return false;
}

TEST_F(LocalSaveTest, AFileThatDoesNotHoldTheRecordReadsAsAbsentWithAWarning) {
  struct Case {
    std::string_view file;
    std::string text;
  };
  // The numbers sit just outside the range of int32_t, at 2147483648 and -2147483649, or outside
  // that of a double, as 1e400 does. The text with a zero byte is given its length of 16, because
  // a plain literal would end at that byte. The last case nests 100000 arrays, which must be
  // refused without using up the stack.
  const Case cases[] = {
      {GameConst::FileName_Coin, ""},
      {GameConst::FileName_Coin, "\xEF\xBB\xBF"},
      {GameConst::FileName_Coin, "Coin: 12"},
      {GameConst::FileName_Coin, R"({"CoinCount":)"},
      {GameConst::FileName_Coin, "null"},
      {GameConst::FileName_Coin, "[120]"},
      {GameConst::FileName_Coin, R"({"CoinCount":"120"})"},
      {GameConst::FileName_Coin, R"({"CoinCount":1.5})"},
      {GameConst::FileName_Coin, R"({"CoinCount":2147483648})"},
      {GameConst::FileName_Coin, R"({"CoinCount":-2147483649})"},
      {GameConst::FileName_Coin, R"({"CoinCount":1e400})"},
      {GameConst::FileName_Coin, R"({"CoinCount":true})"},
      {GameConst::FileName_Coin, R"({"CoinCount":null})"},
      {GameConst::FileName_Coin, std::string("{\"CoinCount\":1\0}", 16)},
      {GameConst::FileName_Lead, R"({"islead":0})"},
      {GameConst::FileName_RandomLevel, R"({"Use":[1,"2"]})"},
      {GameConst::FileName_RandomLevel, R"({"All":5})"},
      {GameConst::FileName_LevelTerm, R"({"LevelType":1,"LevelCount":5})"},
      {GameConst::FileName_LevelTerm, R"([{"LevelType":1},null])"},
      {GameConst::FileName_LevelTerm, R"([[1,5]])"},
      {GameConst::FileName_LevelTerm, std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters go into the trace, since one of the texts is 200000 characters
    // long.
    SCOPED_TRACE(std::string(c.file) + " holding " + c.text.substr(0, 40));
    WriteRaw(c.file, c.text);
    engine::LogCapture log;
    EXPECT_TRUE(ReadsAbsent(c.file));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // With the count above, this shows that the warning is the only line of any level.
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

// One text and the record it must give. Fields that the text leaves out are expected at their
// defaults.
template <class T>
struct ReadCase {
  std::string text;
  std::optional<T> expected;  // absent: read as absent with one warning
};

// Flat records have a reader of their own for the common case; it must agree with the general
// one everywhere, which these texts probe near every edge.
TEST_F(LocalSaveTest, FlatRecordsReadEveryTextAsTheGeneralReaderDoes) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The limit is 1048576 bytes. The case that uses this drops 11 of the spaces, the length of
  // {"level":2}, so text and padding together are exactly that long.
  const std::string fits(1 << 20, ' ');  // the largest file still read
  const std::vector<ReadCase<LocalLevel>> levels = {
      {R"({"nextType":4,"levelType":1,"level":3})", LocalLevel{3, 1, 4}},
      {R"({"level":3})", LocalLevel{3, 0, 0}},
      {" { } ", LocalLevel{}},
      {R"({"level":3,"name":"x","list":[1,{"a":2}],"f":1.5,"n":null,"b":true,"big":99999999999999999999})",
       LocalLevel{3, 0, 0}},
      {"\t{ \"level\" :\t-2147483648 , \"nextType\":2147483647 }", LocalLevel{kMin, 0, kMax}},
      {"{\n\"level\":\r\n5}\n", LocalLevel{5, 0, 0}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"level\":5}", LocalLevel{5, 0, 0}},
      {R"({"level":-0})", LocalLevel{}},
      {R"({"level":1e1})", LocalLevel{10, 0, 0}},
      {R"({"level":5,"level":6})", LocalLevel{6, 0, 0}},
      {R"({"level":"x","level":6})", LocalLevel{6, 0, 0}},
      {R"({"lev\u0065l":7})", LocalLevel{7, 0, 0}},
      {"{\"lev\xC3\xA9l\":7}", LocalLevel{}},
      {R"({"level":5}{"level":6})", LocalLevel{5, 0, 0}},
      {std::string(5000, ' ') + R"({"level":2})", LocalLevel{2, 0, 0}},
      {R"({"level":2})" + fits.substr(11), LocalLevel{2, 0, 0}},
      {R"({"level":6,"level":true})", std::nullopt},
      {R"({"level":01})", std::nullopt},
      {"\f{\"level\":1}", std::nullopt},
      {R"({"level":-})", std::nullopt},
      {R"({"level":5,})", std::nullopt},
      {R"({"level":5 "nextType":1})", std::nullopt},
      {R"({"level":5)", std::nullopt},
      {"{\"level\":5\x01}", std::nullopt},
      {"{\"lev\x01el\":5}", std::nullopt},
      {R"({"level":[1]})", std::nullopt},
      {R"({"level":{"a":1}})", std::nullopt},
      {R"({"level":null})", std::nullopt},
      {R"({"level":12345678901})", std::nullopt},
      {R"({"nextType":-2147483649})", std::nullopt},
      {R"([{"level":5}])", std::nullopt},
  };
  // Only the words true and false count as toggles; 1 and "true" in quotes are refused. A toggle
  // that is not named reads as false.
  const std::vector<ReadCase<SaveSoundAndMusic>> toggles = {
      {R"({"x":null,"Shake":true})", SaveSoundAndMusic{false, true}},
      {R"({"Shake":true,"Sound":true})", SaveSoundAndMusic{true, true}},
      {R"({"Sound":1})", std::nullopt},
      {R"({"Sound":"true"})", std::nullopt},
      {R"({"Sound":tru})", std::nullopt},
      {R"({"Sound":truex})", std::nullopt},
  };
  auto expectReads = [&](std::string_view file, const auto& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(file) + " holding " + c.text.substr(0, 60));
      WriteRaw(file, c.text);
      engine::LogCapture log;
      // The record type is taken from the case's expected value, so one lambda serves both tables.
      const auto read = LocalSave::Get<typename decltype(c.expected)::value_type>(file);
      // A mismatch leaves the lambda, so the remaining cases of that table are skipped while the
      // other table still runs.
      ASSERT_EQ(read.has_value(), c.expected.has_value());
      if (read) { EXPECT_TRUE(*read == *c.expected); }
      EXPECT_EQ(log.Count(LogLevel::Warning), read ? 0 : 1);
      EXPECT_EQ(log.lines.size(), read ? 0u : 1u);
    }
  };
  expectReads(GameConst::FileName_LocalLevel, levels);
  expectReads(GameConst::FileName_SoundManager, toggles);
}

TEST_F(LocalSaveTest, FlatRecordsKeepTheirExactTextAtTheExtremes) {
  // The lowest value has no positive counterpart in int32_t, so a writer that simply negates it
  // before printing the digits would overflow.
  ExpectSavedAs(GameConst::FileName_Coin, Coin{std::numeric_limits<int32_t>::min()}, R"({"CoinCount":-2147483648})");
  ExpectSavedAs(GameConst::FileName_Coin, Coin{std::numeric_limits<int32_t>::max()}, R"({"CoinCount":2147483647})");
  ExpectSavedAs(GameConst::FileName_Coin, Coin{0}, R"({"CoinCount":0})");
  ExpectSavedAs(GameConst::FileName_LocalLevel, LocalLevel{-1, 10, -300},
                R"({"level":-1,"levelType":10,"nextType":-300})");
  ExpectSavedAs(GameConst::FileName_SoundManager, SaveSoundAndMusic{false, true}, R"({"Sound":false,"Shake":true})");
}

TEST_F(LocalSaveTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>{{0, 1}});
  const std::string before = ReadRaw(GameConst::FileName_Shop);

  // A file-size limit below the new text stands in for a full disk.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the file-size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write call fails with an error instead, as it would on a full disk.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  tiny.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &tiny);
  engine::LogCapture log;
  LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>(27));
  LocalSave::Flush();  // the write lands while the limit holds
  // The limit and the handler belong to the whole process, so they are restored before any check
  // runs or writes a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(HasLine(log, LogLevel::Error, "shop.json"));
  EXPECT_EQ(ReadRaw(GameConst::FileName_Shop), before);
  // The failed attempt must also have removed its own temporary file, leaving shop.json alone in
  // the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  // A data folder that cannot exist: the write is logged, nothing throws.
  WriteRaw("blocker", "");
  // The blocker is a regular file, so no folder can be created beneath it and the save has nowhere
  // to go.
  engine::Application::SetPersistentDataPath((folder_ / "blocker" / "data").string());
  // Drops the error of the first half, so that the check at the end can only be met by this second
  // failure.
  log.Clear();
  LocalSave::Write(GameConst::FileName_Coin, Coin{1});
  LocalSave::Flush();
  EXPECT_TRUE(HasLine(log, LogLevel::Error, "Coin.json"));
}

// The browser build copies the data folder to IndexedDB when told it changed: after every save
// that landed, and never for one that failed (nothing new to copy).
int folderChanges = 0;

TEST_F(LocalSaveTest, EverySaveThatLandsTellsThePlatformTheDataFolderChanged) {
  folderChanges = 0;
  engine::Application::SetDataFolderListener([] { ++folderChanges; });
  LocalSave::Write(GameConst::FileName_Coin, Coin{5});
  // The listener is told when a save lands, not when Write is called, so the count is checked only
  // after a flush.
  LocalSave::Flush();
  EXPECT_EQ(folderChanges, 1);
  LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>{{0, 1}, {1, 0}});
  LocalSave::Flush();
  EXPECT_EQ(folderChanges, 2);
  EXPECT_TRUE(fs::exists(PathOf(GameConst::FileName_Shop))) << "the file is in place when the platform hears of it";

  WriteRaw("blocker", "");
  engine::Application::SetPersistentDataPath((folder_ / "blocker" / "data").string());
  engine::LogCapture log;
  LocalSave::Write(GameConst::FileName_Coin, Coin{6});
  LocalSave::Flush();
  EXPECT_EQ(folderChanges, 2) << "a failed save changed nothing";
  // Passing nullptr removes the listener. The save that follows goes to the proper folder again,
  // yet the count stays at 2.
  engine::Application::SetDataFolderListener(nullptr);
  engine::Application::SetPersistentDataPath(folder_.string());
  LocalSave::Write(GameConst::FileName_Coin, Coin{7});
  LocalSave::Flush();
  EXPECT_EQ(folderChanges, 2);
}

TEST_F(LocalSaveTest, DeleteAllRemovesOnlyJsonFilesDirectlyInTheFolder) {
  for (const auto name : {GameConst::FileName_Coin, GameConst::FileName_Shop, GameConst::FileName_Test})
    WriteRaw(name, "{}");
  // The name holds .json but does not end in it, and the file is still expected to be deleted.
  WriteRaw("notes.json.bak", "");
  // A folder whose name looks like a save must survive, as must the save one level down in old.
  fs::create_directories(folder_ / "saves.json");
  fs::create_directories(folder_ / "old");
  WriteRaw("old/Lead.json", "{}");

  engine::LogCapture log;
  LocalSave::DeleteAll();
  // The log was opened before both calls, so the empty log at the end covers DeleteAll as well as
  // deleting a file that no longer exists.
  LocalSave::DeleteFile(GameConst::FileName_Coin);  // already gone: nothing to report

  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Coin)));
  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Shop)));
  EXPECT_FALSE(fs::exists(PathOf("notes.json.bak")));
  EXPECT_TRUE(fs::exists(PathOf(GameConst::FileName_Test)));
  EXPECT_TRUE(fs::exists(PathOf("old/Lead.json")));
  EXPECT_TRUE(fs::is_directory(PathOf("saves.json")));
  EXPECT_TRUE(log.lines.empty());
}

// Reading into a record that was read before: what the new text does not name is the default
// again, never the value of the earlier text.
TEST_F(LocalSaveTest, ReadIntoAnEarlierRecordKeepsNothingOfIt) {
  // Starts from the opposite of the default, so a value carried over from before would be noticed.
  Lead lead{.islead = false};
  WriteRaw(GameConst::FileName_Lead, "{}");
  ASSERT_TRUE(LocalSave::Read(GameConst::FileName_Lead, lead));
  EXPECT_TRUE(lead.islead);

  // Both lists start filled. The first text names only Use, so All must go back to unset; the
  // second sets Use to null and All to an empty list.
  RandomLevel bag{.Use = std::vector<LevelType>{LevelType::SurviveTime}, .All = std::vector<LevelType>{LevelType(4)}};
  WriteRaw(GameConst::FileName_RandomLevel, R"({"Use":[1,2]})");
  ASSERT_TRUE(LocalSave::Read(GameConst::FileName_RandomLevel, bag));
  EXPECT_EQ(bag, (RandomLevel{.Use = std::vector<LevelType>{LevelType(1), LevelType(2)}, .All = std::nullopt}));
  WriteRaw(GameConst::FileName_RandomLevel, R"({"Use":null,"All":[]})");
  ASSERT_TRUE(LocalSave::Read(GameConst::FileName_RandomLevel, bag));
  EXPECT_EQ(bag, (RandomLevel{.Use = std::nullopt, .All = std::vector<LevelType>{}}));

  // Two elements shrink to one, and its LevelType is the default 0 rather than the 1 held earlier
  // at that position.
  std::vector<LevelTerm> terms = {{1, 5}, {2, 7}};
  WriteRaw(GameConst::FileName_LevelTerm, R"([{"LevelCount":3}])");
  ASSERT_TRUE(LocalSave::Read(GameConst::FileName_LevelTerm, terms));
  EXPECT_EQ(terms, (std::vector<LevelTerm>{{0, 3}}));
  // Absent: the record as newly made.
  WriteRaw(GameConst::FileName_LevelTerm, "[{");
  // A failed read still resets the record it was given, so a caller that ignores the result does
  // not go on with old data.
  EXPECT_FALSE(LocalSave::Read(GameConst::FileName_LevelTerm, terms));
  EXPECT_TRUE(terms.empty());
}

// A file that exists but is not ours to read: a FIFO (whose open would wait for a writer for
// good), a link to one, a folder, a device, a file without read permission.
TEST_F(LocalSaveTest, AFileThatExistsButCannotBeReadIsAbsentAndNeverOverwritten) {
  struct Case {
    const char* shape;
    std::function<void(const fs::path&)> make;
  };
  // Each entry puts something at the path of Coin.json that must not be read as a save. The device
  // never reaches an end, so a reader that waits for one would not return.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a FIFO",
       [](const fs::path& p) {
         const fs::path fifo = p.parent_path() / "pipe";
         ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink(fifo, p);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a file it may not read",
       [](const fs::path& p) {
         std::ofstream(p) << R"({"CoinCount":120})";
         fs::permissions(p, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // Gives each case a new folder, since the shapes all use the same path. The framework's own
    // TearDown removes the last one.
    TearDown();
    SetUp();
    const fs::path coin = PathOf(GameConst::FileName_Coin);
    c.make(coin);
    // The status of the link itself is taken, not that of its target, so a save that replaced the
    // link with a regular file would show up below.
    const auto before = fs::symlink_status(coin).type();

    engine::LogCapture log;
    std::optional<Coin> read;
    {
      // Root reads anything; as nobody the file without permission is refused as it is for a player.
      const bool root = geteuid() == 0;
      // mkdtemp makes the folder accessible to its owner alone. The execute bit lets the other
      // user pass through it, so that the refusal comes from the file and not from the folder.
      if (root) fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      // Only the effective user changes. The real user stays root, which is what allows the switch
      // back after the read.
      if (root) { ASSERT_EQ(seteuid(65534), 0); }
      read = LocalSave::Get<Coin>(GameConst::FileName_Coin);
      if (root) { ASSERT_EQ(seteuid(0), 0); }
    }
    EXPECT_FALSE(read.has_value());
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Coin.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The game writes its balance back, as the controller does on creation: the session goes on
    // with it, the file does not change and no "saved" is claimed.
    LocalSave::Write(GameConst::FileName_Coin, Coin{0});
    LocalSave::Write(GameConst::FileName_Coin, Coin{1});
    // The store answers with the latest value written, although it did not reach the disk.
    EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin), Coin{1});
    LocalSave::Flush();
    // Flush returns even though these saves were not written, so AllLanded is what reveals it.
    EXPECT_FALSE(LocalSave::AllLanded());
    EXPECT_EQ(fs::symlink_status(coin).type(), before);
    // Still the one error from the read: the two refused writes add none of their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    if (before == fs::file_type::regular) {
      // The file had no permissions at all, so reading has to be allowed before its text can be
      // compared. There is no final newline because the test wrote this file, not the store.
      fs::permissions(coin, fs::perms::owner_read);
      EXPECT_EQ(ReadRaw(GameConst::FileName_Coin), R"({"CoinCount":120})");
    }
    // Other files are saved as usual.
    LocalSave::Write(GameConst::FileName_Lead, Lead{false});
    EXPECT_TRUE(LocalSave::Get<Lead>(GameConst::FileName_Lead).has_value());
  }
}

TEST_F(LocalSaveTest, AnInvalidFileIsCopiedAsideBeforeItIsReplaced) {
  const std::string damaged = "{\"CoinCount\":12\0\xff garbage";
  WriteRaw(GameConst::FileName_Coin, std::string(damaged.data(), damaged.size()));
  engine::LogCapture log;
  EXPECT_FALSE(LocalSave::Get<Coin>(GameConst::FileName_Coin).has_value());
  EXPECT_FALSE(LocalSave::Get<Coin>(GameConst::FileName_Coin).has_value());  // read again: one copy
  EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Coin.json.corrupt"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Unlike a file that cannot be read, a damaged one may be replaced, because its content has
  // already been copied aside.
  LocalSave::Write(GameConst::FileName_Coin, Coin{0});
  EXPECT_EQ(ReadRaw(GameConst::FileName_Coin), "{\"CoinCount\":0}\n");
  EXPECT_EQ(ReadRaw("Coin.json.corrupt"), damaged);

  // A later damage of the same file is kept as well, beside the first.
  WriteRaw(GameConst::FileName_Coin, "[");
  EXPECT_FALSE(LocalSave::Get<Coin>(GameConst::FileName_Coin).has_value());
  EXPECT_EQ(ReadRaw("Coin.json.corrupt"), damaged);
  // The second copy gets a numbered name, so the first one is not overwritten.
  EXPECT_EQ(ReadRaw("Coin.json.corrupt.1"), "[");
  EXPECT_FALSE(fs::exists(PathOf("Coin.json.corrupt.tmp")));
  EXPECT_FALSE(fs::exists(PathOf("Coin.json.corrupt.1.tmp")));
}

TEST_F(LocalSaveTest, TheTemporaryFileNeverFollowsALinkAndLeftoversGo) {
  const fs::path victim = folder_ / "victim.txt";
  WriteRaw("victim.txt", "keep me");
  // The link sits at the name the save uses for its temporary file. Opening it in the ordinary way
  // would write the coins into victim.txt.
  fs::create_symlink(victim, PathOf("Coin.json.tmp"));
  WriteRaw("Lead.json.tmp", R"({"islead")");  // a crash between creating and renaming

  engine::LogCapture log;
  LocalSave::Write(GameConst::FileName_Coin, Coin{5});
  EXPECT_EQ(ReadRaw("victim.txt"), "keep me");
  EXPECT_EQ(ReadRaw(GameConst::FileName_Coin), "{\"CoinCount\":5}\n");
  // Looks at the link itself, so the result does not depend on whether its target exists.
  EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("Coin.json.tmp"))));

  fs::create_symlink(victim, PathOf("Coin.json.tmp"));
  // Recover removes leftover temporary files, whether a link or a half-written text. The link's
  // target and the finished Coin.json must stay.
  LocalSave::Recover();
  EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("Coin.json.tmp"))));
  EXPECT_FALSE(fs::exists(PathOf("Lead.json.tmp")));
  EXPECT_EQ(ReadRaw("victim.txt"), "keep me");
  EXPECT_TRUE(fs::exists(PathOf(GameConst::FileName_Coin)));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game
