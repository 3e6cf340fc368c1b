#pragma once
// The ranking, behind the start screen's ranking button. Its own page: today's daily chase (the
// day, the player's best attempts of today with their seconds and coins, each with an export
// button, and a play button, "retry" once there is an attempt), the best attempt of each of the
// last days, and the career's bests. Its world page, reached by the world button while a
// leaderboard is set: the day's top ten and the player's rank, or a line while the board loads or
// cannot be reached. The close button (also Esc / a pad's back) returns to the start screen.
//
// Children looked up by name: CloseButton, Title, WorldButton, MinePage, DayText, AttemptRow (i)
// (with AttemptText (i) and ExportButton (i)) for i < kTodayRows, PlayButton, PlayText, Notice,
// PastTitle, PastText (i) for i < kPastRows, CareerTitle, BestLevel, BestRun, BestCoins,
// WorldPage, MineButton, WorldLine, WorldText (i) for i < kWorldRows, WorldRank.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/career_bests.h"
#include "game/flow/daily_archive.h"
#include "game/flow/world_board.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class UIRank : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIRank";
  static constexpr int kTodayRows = 3;
  static constexpr int kPastRows = 7;
  static constexpr int kWorldRows = 10;

  // What the panel shows on its own page.
  struct Mine {
    std::string date;                  // today, YYYY-MM-DD
    std::vector<DailyAttempt> today;   // today's attempts, best first
    std::vector<DailyAttempt> past;    // the best attempt of each earlier day, newest first
    CareerBests career;
    bool canPlay = true;  // no attempt is under way and no session is being recorded or replayed
  };

  engine::Button* CloseButton = nullptr;
  engine::Button* WorldButton = nullptr;
  engine::Button* MineButton = nullptr;
  engine::Button* PlayButton = nullptr;
  engine::SceneObject* MinePage = nullptr;
  engine::SceneObject* WorldPage = nullptr;
  engine::Text* DayText = nullptr;
  engine::Text* PlayText = nullptr;
  engine::Text* Notice = nullptr;
  engine::Text* BestLevel = nullptr;
  engine::Text* BestRun = nullptr;
  engine::Text* BestCoins = nullptr;
  engine::Text* WorldLine = nullptr;
  engine::Text* WorldRank = nullptr;

  void Initialize() override;
  // Reads the archive and the career's bests afresh and shows its own page.
  void Show(const EventParams& args) override;
  void Close() override;

  // Shows MINE as the panel's own page.
  void Present(const Mine& mine);
  // The world page from BOARD; while it is Unset there is no world page (nor its button).
  void ShowWorldBoard(const WorldBoard& board);
  // Which page is up.
  void ShowWorldPage(bool world);
  // The leaderboard client's board, when a leaderboard is set: taken now, asked for again, and
  // followed while the panel lives.
  void FollowWorldBoard();

  // What Show reads: the archive under FOLDER (the career's) for TODAY, and the bests.
  static Mine Gather(const std::string& folder, const std::string& today);
  // "123.4 s  45 coins" in the player's language.
  static std::string ScoreLine(const DailyScore& score);

 private:
  struct Row {
    engine::SceneObject* row = nullptr;
    engine::Text* text = nullptr;
    engine::Button* export_ = nullptr;
  };
  void Play();
  void Export(int row);

  Row attempts_[kTodayRows];
  engine::Text* past_[kPastRows] = {};
  engine::Text* world_[kWorldRows] = {};
  Mine mine_;
  WorldBoard board_;
  bool followed_ = false;
};

}  // namespace game
