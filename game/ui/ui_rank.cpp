/*
 * Fills the ranking panel from two sources: the player's own records on disk and the leaderboard
 * client's board. Show gathers the records into a Mine, which Present keeps in mine_ and draws,
 * and the play and export buttons later act on that same snapshot. The world board arrives through
 * a listener and is kept in board_, whose state decides whether the world page can be reached.
 * Each showing starts on the player's own page.
 */
#include "game/ui/ui_rank.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input_seam.h"
#include "engine/input/replay_file.h"
#include "engine/platform/file_offer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/helper.h"
#include "game/flow/career_bests_tracker.h"
#include "game/flow/daily_day.h"
#include "game/flow/daily_session.h"
#include "game/services/leaderboard_client.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr size_t kShownNameBytes = 12;  // of a player's name on the world board

// A missing child gives null rather than an error, and ChildOf below passes that null on, also
// when the child lacks the component.
engine::SceneObject* Child(engine::Component* panel, const std::string& name) {
  engine::Transform* found = Helper::FindChild(panel->transform(), name);
  return found ? found->gameObject() : nullptr;
}

template <class T>
T* ChildOf(engine::Component* panel, const std::string& name) {
  engine::SceneObject* o = Child(panel, name);
  return o ? o->GetComponent<T>() : nullptr;
}

std::string Numbered(const char* name, int i) { return std::string(name) + " (" + std::to_string(i) + ")"; }

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Term(std::string_view text) { return std::string(text); }

}  // namespace

std::string UIRank::ScoreLine(const DailyScore& score) {
  return OneDecimal(score.seconds) + Term(engine::Localization::Text("UnitSeconds")) + "   " +
         std::to_string(score.coins) + Term(engine::Localization::Text("UnitCoins"));
}

UIRank::Mine UIRank::Gather(const std::string& folder, const std::string& today) {
  Mine mine;
  mine.date = today;
  // The loop relies on the list's order: attempts of one day stand together, best first. An
  // earlier day's first scored attempt is therefore its best, and those after it are dropped
  // because past.back() has the same date. Dates written as YYYY-MM-DD compare as text in calendar
  // order. A date after today, as when the clock was set back, lands in neither list.
  for (DailyAttempt& a : DailyArchive::List(folder)) {
    if (!a.scored) continue;  // logged by the archive; without a score it ranks nowhere
    if (a.date == today)
      mine.today.push_back(std::move(a));
    else if (a.date < today && (mine.past.empty() || mine.past.back().date != a.date))
      mine.past.push_back(std::move(a));  // the list is each day's best first
  }
  mine.career = CareerBestsTracker::Load();
  // This is a snapshot: Present sets the play button from it, and it is not worked out again until
  // the next showing.
  mine.canPlay = !DailySession::Instance().active() && !engine::InputSeam::recording() && !engine::InputSeam::playing();
  return mine;
}

void UIRank::Initialize() {
  UIBase::Initialize();
  // Rows are numbered from 0, so the first attempt's children are "AttemptRow (0)", "AttemptText
  // (0)" and "ExportButton (0)". The listener holds its row number, not an attempt, and Export
  // looks the attempt up at the click.
  for (int i = 0; i < kTodayRows; ++i) {
    attempts_[i].row = Child(this, Numbered("AttemptRow", i));
    attempts_[i].text = ChildOf<engine::Text>(this, Numbered("AttemptText", i));
    attempts_[i].export_ = ChildOf<engine::Button>(this, Numbered("ExportButton", i));
    attempts_[i].export_->onClick.AddListener([this, i] { Export(i); });
  }
  for (int i = 0; i < kPastRows; ++i) past_[i] = ChildOf<engine::Text>(this, Numbered("PastText", i));
  for (int i = 0; i < kWorldRows; ++i) world_[i] = ChildOf<engine::Text>(this, Numbered("WorldText", i));
  CloseButton->onClick.AddListener([] {
    UIManager::Instance()->Close(kPanelKey);
    UIManager::Instance()->Show("UIStart", true);
  });
  WorldButton->onClick.AddListener([this] { ShowWorldPage(true); });
  MineButton->onClick.AddListener([this] { ShowWorldPage(false); });
  PlayButton->onClick.AddListener([this] { Play(); });
}

void UIRank::Show(const EventParams&) {
  gameObject()->SetActive(true);
  // During a daily session the career's folder comes from the session instead of the application's
  // data path.
  const std::string& folder =
      DailySession::Instance().active() ? DailySession::Instance().careerFolder() : engine::Application::persistentDataPath();
  // Clears what an export or a failed start left here at an earlier showing.
  Notice->SetText({});
  Present(Gather(folder, DailyDay::Today().date));
  FollowWorldBoard();
  // The board is drawn before the page is chosen, since ShowWorldPage reads board_ to decide
  // whether the world button shows.
  ShowWorldBoard(board_);
  ShowWorldPage(false);
}

void UIRank::Close() { gameObject()->SetActive(false); }

void UIRank::FollowWorldBoard() {
  LeaderboardClient* client = LeaderboardClient::Instance();
  if (!client) return;  // no leaderboard set: the board stays Unset and no world page shows
  // Show comes here at each opening; without this flag another listener would be added each time
  // and one board change would be drawn several times.
  if (!followed_) {
    // Both live in the game scene and go with it, so the panel outlives no call.
    client->OnBoardChanged([this](const WorldBoard& board) {
      // A hidden panel just stores the new board; the next Show draws it.
      if (gameObject()->activeSelf())
        ShowWorldBoard(board);
      else
        board_ = board;
    });
    followed_ = true;
  }
  board_ = client->board();
  client->Refresh();
}

void UIRank::Present(const Mine& mine) {
  mine_ = mine;
  DayText->SetText(Term(engine::Localization::Text("DailyChase")) + "  " + mine.date);
  for (int i = 0; i < kTodayRows; ++i) {
    const bool attempt = i < int(mine.today.size());
    // The first row stays up without any attempt, to carry the "NoAttemptYet" line, but its export
    // button is hidden. With two attempts, rows 0 and 1 show and row 2 is off.
    attempts_[i].row->SetActive(attempt || i == 0);
    attempts_[i].export_->gameObject()->SetActive(attempt);
    if (attempt)
      attempts_[i].text->SetText(std::to_string(i + 1) + ".  " + ScoreLine(mine.today[size_t(i)].score));
    else
      attempts_[i].text->SetText(engine::Localization::Text("NoAttemptYet"));
  }
  PlayText->SetText(engine::Localization::Text(mine.today.empty() ? "DailyPlay" : "DailyRetry"));
  PlayButton->interactable = mine.canPlay;
  for (int i = 0; i < kPastRows; ++i) {
    // With no past days, row 0 alone stays up and says so. With three, rows 0 to 2 show; days
    // beyond kPastRows are not drawn.
    const bool shown = i < int(mine.past.size()) || (i == 0 && mine.past.empty());
    past_[i]->gameObject()->SetActive(shown);
    if (i < int(mine.past.size()))
      past_[i]->SetText(mine.past[size_t(i)].date + "   " + ScoreLine(mine.past[size_t(i)].score));
    else if (shown)
      past_[i]->SetText(engine::Localization::Text("NoPastDays"));
  }
  BestLevel->SetText(Term(engine::Localization::Text("BestLevel")) + "\n" + std::to_string(mine.career.HighestLevel));
  BestRun->SetText(Term(engine::Localization::Text("BestRun")) + "\n" + std::to_string(mine.career.LongestRun) +
                   Term(engine::Localization::Text("UnitSeconds")));
  BestCoins->SetText(Term(engine::Localization::Text("BestCoins")) + "\n" + std::to_string(mine.career.MostCoins));
}

void UIRank::ShowWorldBoard(const WorldBoard& board) {
  // board_ must be set before ShowWorldPage is called below, because that method judges by board_
  // and not by the argument.
  board_ = board;
  const bool shown = board.state != WorldBoard::State::Unset;
  WorldButton->gameObject()->SetActive(shown && !WorldPage->activeSelf());
  if (!shown) {
    // The leaderboard went away while its page was up, so the player is taken back to their own
    // page.
    if (WorldPage->activeSelf()) ShowWorldPage(false);
    return;
  }
  switch (board.state) {
    case WorldBoard::State::Loading: WorldLine->SetText(engine::Localization::Text("WorldLoading")); break;
    case WorldBoard::State::Offline:
      // Results still queued are counted after the text: two of them add "  (2)", none adds
      // nothing.
      WorldLine->SetText(Term(engine::Localization::Text("WorldOffline")) +
                         (board.queued > 0 ? "  (" + std::to_string(board.queued) + ")" : ""));
      break;
    default: WorldLine->SetText(Term(engine::Localization::Text("WorldToday")) + "  " + board.date); break;
  }
  const bool rows = board.state == WorldBoard::State::Shown;
  for (int i = 0; i < kWorldRows; ++i) {
    const bool row = rows && i < int(board.top.size());
    world_[i]->gameObject()->SetActive(row);
    if (!row) continue;
    const WorldBoardRow& r = board.top[size_t(i)];
    // The cut counts bytes, not characters. With 11 plain letters followed by a two-byte
    // character, byte 12 is that character's first half; the next byte is a continuation byte, so
    // the loop drops the half and 11 letters remain.
    std::string name = r.player.substr(0, kShownNameBytes);
    // A cut must not split a character of several bytes.
    while (!name.empty() && name.size() < r.player.size() && (uint8_t(r.player[name.size()]) & 0xC0) == 0x80) name.pop_back();
    world_[i]->SetText(std::to_string(i + 1) + ".  " + name + "   " + ScoreLine({r.seconds, r.coins}));
  }
  WorldRank->gameObject()->SetActive(rows);
  // A rank of zero or below means the player has no place on the board, and the line says that
  // instead of a score.
  if (rows)
    WorldRank->SetText(board.playerRank > 0
                           ? Term(engine::Localization::Text("WorldRank")) + " " + std::to_string(board.playerRank) +
                                 "   " + ScoreLine({board.playerSeconds, board.playerCoins})
                           : Term(engine::Localization::Text("WorldNoRank")));
}

void UIRank::ShowWorldPage(bool world) {
  // Asking for the world page while the board is Unset gives the player's own page, so callers
  // need not check first.
  world = world && board_.state != WorldBoard::State::Unset;
  MinePage->SetActive(!world);
  WorldPage->SetActive(world);
  WorldButton->gameObject()->SetActive(!world && board_.state != WorldBoard::State::Unset);
}

void UIRank::Play() {
  std::string error;
  if (!mine_.canPlay) return;
  // The day is the one on show, not read from the clock again: if midnight passes while the panel
  // is open, the attempt is still asked for the date the player sees.
  const std::optional<DailyDay> today = DailyDay::Of(mine_.date);
  if (!today || !DailySession::Instance().Begin(*today, false, DailySession::After::ShowRanking, error)) {
    engine::Debug::LogError("daily chase: cannot start an attempt: " + error);
    Notice->SetText(engine::Localization::Text("DailyCannotStart"));
    return;
  }
  PlayButton->interactable = false;  // the attempt starts when this frame ends
}

void UIRank::Export(int row) {
  // The listeners are fixed at setup while the list changes with each showing, so a row may have
  // no attempt behind it.
  if (row >= int(mine_.today.size())) return;
  const DailyAttempt& a = mine_.today[size_t(row)];
  std::string bytes, where, error;
  const engine::FileReadResult read = engine::ReadRegularFile(a.replay, bytes, engine::Replay::kMaxFileBytes);
  // The number is the attempt's own, not its rank: the best attempt of the day may well be
  // exported with "-3" at the end of its name.
  const std::string name = "siren-dash-daily-" + a.date + "-" + std::to_string(a.number) + ".replay";
  if (!read) error = a.replay + ": " + read.Reason();
  // A failed read skips the offer. Both failures end in the same branch, with error holding the
  // reason of whichever step failed.
  if (read && engine::OfferFile(name, bytes, where, error)) {
    engine::Debug::Log("daily chase: the attempt " + a.replay + " is exported to " + where);
    Notice->SetText(Term(engine::Localization::Text("ExportedTo")) + " " + where);
  } else {
    engine::Debug::LogWarning("daily chase: the attempt " + a.replay + " cannot be exported: " + error);
    Notice->SetText(engine::Localization::Text("ExportFailed"));
  }
}

}  // namespace game
