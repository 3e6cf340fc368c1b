// The term table read from a CSV file written by the test.
#include "engine/i18n/localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/language_selector.h"

namespace {

using engine::Localization;
namespace fs = std::filesystem;

// Writes small CSV files to a temporary path, loads them into the term table behind Localization's
// static calls, and checks what a language gets back for a key. The current language is shared
// between tests just as the table is, so the teardown empties the one and puts the other back to
// English. Warnings are counted by a log capture made before the load or lookup it watches.
class LocalizationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Localization::Clear();
    Localization::SetCurrentLanguage("English");
    fs::remove(file);
  }
  void Load(const std::string& csv) {
    // The stream is a temporary, closed at the semicolon, so the whole text is written out before
    // LoadTerms opens the file; binary mode keeps \r\n as given.
    std::ofstream(file, std::ios::binary) << csv;
    Localization::LoadTerms(file.string());
  }
  fs::path file = fs::temp_directory_path() / ("siren-terms-" + std::to_string(::getpid()) + ".csv");
};

TEST_F(LocalizationTest, ReadsQuotedFieldsAndFallsBackToEnglishThenTheKey) {
  Load(
      "\xEF\xBB\xBFKey,English,ChineseSimplified,Chinese,Japanese\r\n"
      "Play,Play,开始,開始,プレイ\r\n"
      "Quote,\"Say \"\"go\"\", then, go\",\"说\"\"走\"\"\",,\r\n"
      "\r\n"
      "TwoLines,\"first\nsecond\",,,\n"
      "OnlyKey,,,,\n"
      "Short,Short one\n"
      "Inch,5\" screen,,,");
  // Play, Quote, TwoLines, OnlyKey, Short and Inch: the blank line adds no term, and the last row
  // counts without a line end.
  EXPECT_EQ(Localization::termCount(), 6);
  struct Case {
    const char* language;
    const char* key;
    const char* expected;
  };
  // An empty or absent field falls back: Short stops before its Chinese column, so English
  // answers, and OnlyKey has no English either, so the key does.
  for (Case c : {Case{"English", "Play", "Play"},
                 {"Japanese", "Play", "プレイ"},
                 {"Chinese", "Play", "開始"},
                 {"English", "Quote", "Say \"go\", then, go"},
                 {"ChineseSimplified", "Quote", "说\"走\""},
                 {"Japanese", "Quote", "Say \"go\", then, go"},
                 {"English", "TwoLines", "first\nsecond"},
                 {"Japanese", "OnlyKey", "OnlyKey"},
                 {"Chinese", "Short", "Short one"},
                 {"English", "Inch", "5\" screen"},
                 {"Klingon", "Play", "Play"},
                 {"English", "NoSuchKey", "NoSuchKey"}}) {
    Localization::SetCurrentLanguage(c.language);
    EXPECT_EQ(Localization::Get(c.key), c.expected) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationTest, ABadFileWarnsAndLeavesTheTableEmpty) {
  const std::string header = "Key,English,ChineseSimplified,Chinese,Japanese\n";
  // In turn: no header at all, a first column not called Key, a quote never closed, text after a
  // closing quote, and six fields under five columns.
  for (const std::string& csv : {std::string(""), std::string("Name,English\nPlay,Play\n"), header + "Play,\"Play\n",
                                 header + "Play,\"Play\"x,,,\n", header + "Play,Play,a,b,c,d\n"}) {
    // With a term put in beforehand, the count of 0 below shows that a failed load empties the
    // table.
    Localization::SetTerm("Play", "English", "Play");
    engine::LogCapture log;
    Load(csv);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << csv;
    EXPECT_EQ(Localization::termCount(), 0) << csv;
    EXPECT_EQ(Localization::Get("Play"), "Play");
  }
  engine::LogCapture log;
  Localization::LoadTerms((fs::temp_directory_path() / "siren-no-such-terms.csv").string());
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.lines[0].text.find("siren-no-such-terms.csv"), std::string::npos);
}

TEST_F(LocalizationTest, TheSelectorSwitchesTheLanguage) {
  Localization::SetTerm("Play", "English", "Play");
  Localization::SetTerm("Play", "Japanese", "プレイ");
  engine::Scene scene("Settings");
  auto* selector = scene.CreateObject("language")->AddComponent<engine::LanguageSelector>();
  selector->SetLanguage("Japanese");
  EXPECT_EQ(selector->language(), "Japanese");
  EXPECT_EQ(Localization::currentLanguage(), "Japanese");
  EXPECT_EQ(Localization::Get("Play"), "プレイ");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, AMissingKeyShowsItselfAndWarnsOnceWithoutCopying) {
  Load("Key,English\nLevel,Level \n");
  engine::LogCapture log;
  std::string_view key = "Level_Nowhere";
  // Equal data pointers mean the view returned is the caller's own characters, so it lives only as
  // long as the key passed in.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::Text(key).data(), key.data());
  EXPECT_EQ(Localization::Get("Level_Nowhere"), "Level_Nowhere");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Localization: no term \"Level_Nowhere\"; the key is shown instead"));
  EXPECT_EQ(Localization::Text("Level"), "Level ");
  Load("Key,English\n");
  Localization::Text(key);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "a new table warns afresh";
}

}  // namespace
