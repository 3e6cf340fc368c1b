// The game's term table against the keys the code asks for: every literal key at a look-up in the
// sources, every shop entry's terms, and whatever the built game scene asks for while its panels
// are made; each must have a text in all four languages the game selects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "game/core/skin_id.h"
#include "game/ui/skin_catalogue.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::Localization;
namespace fs = std::filesystem;

// The literal keys at every call that takes a term key, over the game's and the engine's sources.
// A key only known at run time (a table entry, a shop item) is checked by the tests below instead.
std::set<std::string> KeysInTheSources() {
  // Text/Get take the key first; Localize/LocalizeCaption take it last; SetKey and a LocalizedText
  // made on the spot take literals anywhere in their arguments (a choice between two keys).
  static const std::regex first(R"re(Localization::(?:Text|Get)\(\s*"([^"]+)\")re");
  static const std::regex last(R"re(\bLocalize(?:Caption)?\((?:[^;]*?),\s*"([^"]+)"\s*\)\s*[;,)])re");
  static const std::regex call(R"re((?:\bSetKey|LocalizedText>)\(([^;]*)\))re");
  static const std::regex literal(R"re("([^"]+)\")re");
  std::set<std::string> keys;
  for (const char* folder : {"game", "engine", "demo", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SIREN_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = testing_support::ReadFileText(entry.path());
      for (const std::regex* pattern : {&first, &last})
        for (std::sregex_iterator m(text.begin(), text.end(), *pattern), end; m != end; ++m) keys.insert((*m)[1]);
      for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
        const std::string args = (*m)[1];
        for (std::sregex_iterator l(args.begin(), args.end(), literal); l != end; ++l) keys.insert((*l)[1]);
      }
    }
  }
  return keys;
}

// The rows of terms.csv by key; every row must have a text in each language column.
std::set<std::string> RowsOfTheTable() {
  std::ifstream in(std::string(SIREN_ASSET_DIR) + "/terms.csv");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Key,English,ChineseSimplified,Chinese,Japanese");
  std::set<std::string> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 5u) << line;
    for (const std::string& cell : cells) EXPECT_FALSE(cell.empty()) << "no fallback to English: " << line;
    if (!cells.empty()) rows.insert(cells[0]);
  }
  return rows;
}

TEST(Terms, EveryKeyTheCodeAsksForHasARowWithATextInEachLanguage) {
  engine::LogCapture log;
  Localization::LoadTerms(std::string(SIREN_ASSET_DIR) + "/terms.csv");
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the table loads cleanly";

  std::set<std::string> keys = KeysInTheSources();
  // The scan itself must see the look-ups of each kind, or a broken pattern would pass everything.
  for (const char* seen : {"continue", "AdLabel", "Exit", "Next", "Loading"})
    ASSERT_TRUE(keys.count(seen)) << "the source scan missed the look-up of " << seen;
  for (int id = 0; id < game::kSkinCount; ++id)
    if (auto entry = game::EntryOf(game::SkinID(id))) {
      keys.insert(std::string(entry->descriptionTerm));
      keys.insert(std::string(entry->unlockTerm));
    }

  const std::set<std::string> rows = RowsOfTheTable();
  for (const std::string& key : keys) EXPECT_TRUE(rows.count(key)) << "no row for the key " << key;
  for (const std::string& key : keys) Localization::Text(key);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

  std::string previous = Localization::currentLanguage();
  Localization::SetCurrentLanguage("ChineseSimplified");
  std::string simplified = Localization::Get("continue");
  Localization::SetCurrentLanguage("Chinese");
  EXPECT_NE(simplified, Localization::Get("continue")) << "the Chinese column is the traditional one";
  Localization::SetCurrentLanguage(previous);
}

// Keys held in tables (the corner buttons, the tuning rows) reach the look-up only at run time.
class TermsInTheScene : public testing_support::GameSceneTest {};

TEST_F(TermsInTheScene, MakingTheSceneAndItsPanelsAsksForNoMissingTerm) {
  engine::LogCapture log;
  LoadGameScene();  // the pools make a copy of every panel, which looks its captions up
  StartRun();
  Step(60);
  for (const engine::LogLine& line : log.lines)
    EXPECT_EQ(line.text.find("Localization: no term"), std::string::npos) << line.text;
}

}  // namespace
