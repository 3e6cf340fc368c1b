// The game's term table: every key the panels look up, in all four languages the game selects.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/i18n/localization.h"

namespace {

using engine::Localization;

// Checks the term table twice over, first as raw CSV and then through Localization. The log
// capture is opened before the table loads, so warnings from loading and from the later lookups
// land in one count. The expected keys are gathered in a list, the file's rows are collected in a
// set, and each key must be found in that set. After a comparison of the two Chinese columns, each
// key is looked up once more and the warning count must still be zero.
TEST(Terms, EveryKeyThePanelsUseHasATextInEachLanguage) {
  engine::LogCapture log;
  Localization::LoadTerms(std::string(SIREN_ASSET_DIR) + "/terms.csv");
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the table loads cleanly";
  std::vector<std::string> keys = {"Level",
                                   "Level_CHN",
                                   "Level_CollectCoin",
                                   "Level_SurviveTime",
                                   "Level_DestoryCar",
                                   "Level_DestoryCarTenMin",
                                   "Level_SpeedupTime",
                                   "coimg",
                                   "continue",
                                   "expression",
                                   "exhaust",
                                   "consume400",
                                   "Revive",
                                   "Restart",
                                   "SpeedupTime",
                                   "Start",
                                   "Shop",
                                   "Rank",
                                   "Set",
                                   "Unlock",
                                   "Exit",
                                   "OK",
                                   "Next",
                                   "Loading",
                                   "CarSpeed",
                                   "CarTurn",
                                   "EnemySpeed",
                                   "EnemyTurn",
                                   "More",
                                   "Settings",
                                   "MusicVolume",
                                   "EffectsVolume",
                                   "StickSize",
                                   "StickSmall",
                                   "StickMedium",
                                   "StickLarge",
                                   "DeadZone",
                                   "FixedStick",
                                   "LeftHanded",
                                   "ReducedMotion",
                                   "LargeText",
                                   "RelaxedChase"};
  // Cars are numbered from 1 and give two keys each, so this adds Des_Car1 and Unlock_Car1 up to
  // Des_Car15 and Unlock_Car15. A further car is covered only if the bound is raised with it.
  for (int car = 1; car <= 15; ++car) {
    keys.push_back("Des_Car" + std::to_string(car));
    keys.push_back("Unlock_Car" + std::to_string(car));
  }
  // Every key has a row, and every row a text in each language column (no fallback to English).
  std::ifstream in(std::string(SIREN_ASSET_DIR) + "/terms.csv");
  std::string line;
  // Takes the header off the stream, so the loop below sees data rows only.
  std::getline(in, line);
  EXPECT_EQ(line, "Key,English,ChineseSimplified,Chinese,Japanese");
  std::set<std::string> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    // Splits at every comma without regard to quotes, so a text holding a comma makes more than
    // five cells and fails the count. A row that ends in a comma gives only four cells, because
    // getline yields no empty last one; the count catches that gap and the empty check catches the
    // others.
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 5u) << line;
    for (const std::string& cell : cells) EXPECT_FALSE(cell.empty()) << line;
    rows.insert(cells[0]);
  }
  for (const std::string& key : keys) EXPECT_TRUE(rows.count(key)) << key;
  // The language is shared by the whole process, so it is put back below. Only EXPECT checks stand
  // in between, so a failed one does not skip the restore.
  std::string previous = Localization::currentLanguage();
  Localization::SetCurrentLanguage("ChineseSimplified");
  std::string simplified = Localization::Get("continue");
  Localization::SetCurrentLanguage("Chinese");
  EXPECT_NE(simplified, Localization::Get("continue")) << "the Chinese column is the traditional one";
  Localization::SetCurrentLanguage(previous);
  for (const std::string& key : keys) Localization::Text(key);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
