// The save store against a real temporary data folder: exact file texts, defaults, files that
// are missing or damaged, failed writes, deleting.
#include "game/core/local_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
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

class LocalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "siren-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    engine::Application::SetPersistentDataPath(folder_.string());
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path PathOf(std::string_view name) const { return folder_ / name; }
  std::string ReadRaw(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteRaw(std::string_view name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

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

bool HasLine(const engine::LogCapture& log, LogLevel level, std::string_view part) {
  for (const engine::LogLine& line : log.lines)
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(LocalSaveTest, HelloSaveAndReadBack) {
  LocalSave::Write(GameConst::FileName_Coin, Coin{120});
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 120);
  EXPECT_EQ(LocalSave::PathOf(GameConst::FileName_Coin), folder_.string() + "//Coin.json");
}

TEST_F(LocalSaveTest, EveryRecordIsWrittenAsCompactJsonInFieldOrder) {
  ExpectSavedAs(GameConst::FileName_Coin, Coin{-5}, R"({"CoinCount":-5})");
  ExpectSavedAs(GameConst::FileName_Lead, Lead{false}, R"({"islead":false})");
  ExpectSavedAs(GameConst::FileName_LocalLevel, LocalLevel{7, 0, 3}, R"({"level":7,"levelType":0,"nextType":3})");
  ExpectSavedAs(GameConst::FileName_LevelTerm,
                std::vector<LevelTerm>{{1, 5}, {2, 0}, {3, 1}, {4, 0}, {5, 0}},
                R"([{"LevelType":1,"LevelCount":5},{"LevelType":2,"LevelCount":0},{"LevelType":3,"LevelCount":1},)"
                R"({"LevelType":4,"LevelCount":0},{"LevelType":5,"LevelCount":0}])");
  using enum LevelType;
  ExpectSavedAs(GameConst::FileName_RandomLevel,
                RandomLevel{std::vector{DestoryCar}, std::vector{CollectCoin, DestoryCar, DestoryCarTenMin, SpeedupTime, SurviveTime}},
                R"({"Use":[3],"All":[1,3,4,5,2]})");
  ExpectSavedAs(GameConst::FileName_RandomLevel, RandomLevel{}, R"({"Use":null,"All":null})");
  ExpectSavedAs(GameConst::FileName_SoundManager, SaveSoundAndMusic{true, false}, R"({"Sound":true,"Shake":false})");
  ExpectSavedAs(GameConst::FileName_CarId, SaveCarID{4}, R"({"CarID":4})");
  ExpectSavedAs(GameConst::FileName_Expression, Expression{2}, R"({"expression":2})");
  ExpectSavedAs(GameConst::FileName_Exhaust, Exhaust{23}, R"({"exhaust":23})");

  std::vector<SaveItem> shop;
  std::string shopJson = "[";
  for (int32_t id = 0; id <= 26; ++id) {
    shop.push_back({id, id == 0 ? 1 : 0});
    shopJson += (id ? "," : "") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"Has":)" + (id == 0 ? "1" : "0") + "}";
  }
  ExpectSavedAs(GameConst::FileName_Shop, shop, shopJson + "]");
}

TEST_F(LocalSaveTest, AMissingFileIsAbsentWithOneWarningAndStaysMissing) {
  engine::LogCapture log;
  EXPECT_FALSE(LocalSave::Get<Coin>(GameConst::FileName_Coin).has_value());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Coin.json: No such file or directory"));
  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Coin)));
}

TEST_F(LocalSaveTest, EachWriteReplacesTheWholeFileAndEachGetReadsItAgain) {
  LocalSave::Write(GameConst::FileName_Coin, Coin{1000});
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 1000);
  LocalSave::Write(GameConst::FileName_Coin, Coin{95});
  EXPECT_EQ(ReadRaw(GameConst::FileName_Coin), "{\"CoinCount\":95}\n");
  WriteRaw(GameConst::FileName_Coin, R"({"CoinCount":7})");
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 7);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no leftovers
}

TEST_F(LocalSaveTest, ReadingKeepsDefaultsForMissingKeysAndToleratesLayout) {
  WriteRaw(GameConst::FileName_Lead, "{}");
  EXPECT_TRUE(LocalSave::Get<Lead>(GameConst::FileName_Lead)->islead);
  WriteRaw(GameConst::FileName_Lead, "\xEF\xBB\xBF{\"islead\":false}\r\n");
  EXPECT_FALSE(LocalSave::Get<Lead>(GameConst::FileName_Lead)->islead);

  WriteRaw(GameConst::FileName_LocalLevel, "{\n  \"nextType\": 4,\r\n  \"level\": 3, \"unknown\": [1]\n}\n");
  EXPECT_TRUE(*LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel) == (LocalLevel{3, 0, 4}));
  // One value is read from the start; what follows it is not looked at.
  WriteRaw(GameConst::FileName_Coin, R"({"CoinCount":7.0} and more)");
  EXPECT_EQ(LocalSave::Get<Coin>(GameConst::FileName_Coin)->CoinCount, 7);

  WriteRaw(GameConst::FileName_RandomLevel, R"({"All":[]})");
  EXPECT_TRUE(*LocalSave::Get<RandomLevel>(GameConst::FileName_RandomLevel) == (RandomLevel{std::nullopt, std::vector<LevelType>{}}));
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
      {GameConst::FileName_Coin, std::string(2 << 20, ' ') + R"({"CoinCount":1})"},
      {GameConst::FileName_Lead, R"({"islead":0})"},
      {GameConst::FileName_RandomLevel, R"({"Use":[1,"2"]})"},
      {GameConst::FileName_RandomLevel, R"({"All":5})"},
      {GameConst::FileName_LevelTerm, R"({"LevelType":1,"LevelCount":5})"},
      {GameConst::FileName_LevelTerm, R"([{"LevelType":1},null])"},
      {GameConst::FileName_LevelTerm, R"([[1,5]])"},
      {GameConst::FileName_LevelTerm, std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " holding " + c.text.substr(0, 40));
    WriteRaw(c.file, c.text);
    engine::LogCapture log;
    EXPECT_TRUE(ReadsAbsent(c.file));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST_F(LocalSaveTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>{{0, 1}});
  const std::string before = ReadRaw(GameConst::FileName_Shop);

  // A file-size limit below the new text stands in for a full disk.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &tiny);
  engine::LogCapture log;
  LocalSave::Write(GameConst::FileName_Shop, std::vector<SaveItem>(27));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(HasLine(log, LogLevel::Error, "shop.json"));
  EXPECT_EQ(ReadRaw(GameConst::FileName_Shop), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  // A data folder that cannot exist: the write is logged, nothing throws.
  WriteRaw("blocker", "");
  engine::Application::SetPersistentDataPath((folder_ / "blocker" / "data").string());
  log.Clear();
  LocalSave::Write(GameConst::FileName_Coin, Coin{1});
  EXPECT_TRUE(HasLine(log, LogLevel::Error, "Coin.json"));
}

TEST_F(LocalSaveTest, DeleteAllRemovesOnlyJsonFilesDirectlyInTheFolder) {
  for (const auto name : {GameConst::FileName_Coin, GameConst::FileName_Shop, GameConst::FileName_Test})
    WriteRaw(name, "{}");
  WriteRaw("notes.json.bak", "");
  fs::create_directories(folder_ / "saves.json");
  fs::create_directories(folder_ / "old");
  WriteRaw("old/Lead.json", "{}");

  engine::LogCapture log;
  LocalSave::DeleteAll();
  LocalSave::DeleteFile(GameConst::FileName_Coin);  // already gone: nothing to report

  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Coin)));
  EXPECT_FALSE(fs::exists(PathOf(GameConst::FileName_Shop)));
  EXPECT_FALSE(fs::exists(PathOf("notes.json.bak")));
  EXPECT_TRUE(fs::exists(PathOf(GameConst::FileName_Test)));
  EXPECT_TRUE(fs::exists(PathOf("old/Lead.json")));
  EXPECT_TRUE(fs::is_directory(PathOf("saves.json")));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game
