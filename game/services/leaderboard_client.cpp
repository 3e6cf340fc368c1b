/*
 * Talks to the leaderboard server one request at a time and publishes the outcome as board_ to its
 * listeners. Start loads the stored account and queue; from then on Update polls http and Work
 * picks the next request: registration, then the run at the front of the queue, then the day's
 * board, which is the top list followed by this player's rank. busy_ bars a second request while
 * one is out, and retryAt_ holds all of them back after a failure. Success goes through Reached,
 * which resets the pause, and failure through Unreachable, which lengthens it.
 */
#include "game/services/leaderboard_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/net/http_url.h"
#include "game/flow/daily_archive.h"
#include "game/flow/daily_day.h"
#include "game/services/leaderboard_answers.h"

namespace game {
namespace {

// The shortest text that reads back as X: the server compares the claim with its own score.
// (printf rather than to_chars, which the browser's library lacks for doubles.)
std::string Number(double x) {
  char text[32];
  // For 12.5, one digit reads back as 10 and two as 12, so the loop stops at three with "12.5".
  // Seventeen digits are enough for any finite double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    if (std::strtod(text, nullptr) == x) break;
  }
  return text;
}

std::string Why(const engine::HttpResponse& answer) {
  // Status 0 means there was no usable HTTP answer, so the text comes from the response's own
  // error. Otherwise the result looks like "HTTP 400 (reason)", or just "HTTP 400" when the body
  // gives none.
  if (answer.status == 0) return answer.error;
  std::string reason = ReadRefusal(answer.body);
  return "HTTP " + std::to_string(answer.status) + (reason.empty() ? "" : " (" + reason + ")");
}

// A refused run is final; these only say "not now".
bool TryLater(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

double Now() { return engine::Time::unscaledTime(); }

// An answer that cannot be read counts as no answer.
engine::HttpResponse Malformed(const std::string& error) {
  engine::HttpResponse none;
  none.error = "its answer is malformed: " + error;
  return none;
}

}  // namespace

LeaderboardClient::LeaderboardClient() = default;
LeaderboardClient::~LeaderboardClient() = default;

void LeaderboardClient::OnBoardChanged(std::function<void(const WorldBoard&)> listener) {
  // The listener is not called with the present board, only from the next change on. Whatever it
  // captures has to live as long as it can be called.
  listeners_.push_back(std::move(listener));
}

void LeaderboardClient::Changed() {
  // The queue length is copied here, so callers update queue_ first and then call Changed. A
  // listener must not add another listener from inside its call, as that could move the vector
  // being walked.
  board_.queued = int(queue_.size());
  for (const auto& listener : listeners_) listener(board_);
}

std::string LeaderboardClient::Endpoint(const std::string& path) const {
  // Trailing slashes are cut from a copy, so that a base ending in "/" and a path starting with
  // "/" meet in a single slash.
  std::string base = url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

void LeaderboardClient::Start() {
  std::string error;
  if (!engine::ParseServerUrl(url, error)) {
    engine::Debug::LogError("leaderboard: the server's address is not usable (" + error + "); the game stays offline");
    return;
  }
  // A client put in place before Start is kept.
  if (!http) http = std::make_unique<engine::HttpClient>();
  // The account is tied to the exact text of url: the same address with one more slash at the end
  // counts as another server and leads to a new registration.
  account_ = LeaderboardAccountFile::Load(url);
  queue_ = LeaderboardQueue::Load();
  started_ = true;
  board_.state = WorldBoard::State::Loading;
  board_.date = DailyDay::Today().date;
  engine::Debug::Log("leaderboard: " + url + ", " + std::to_string(queue_.size()) + " attempt(s) waiting to be sent");
  Changed();
  Work();
}

void LeaderboardClient::Update() {
  if (!started_) return;
  http->Poll();
  Work();
}

void LeaderboardClient::Submit(const QueuedRun& run) {
  // Works before Start too: the run is handed to LeaderboardQueue, and Start loads it from there.
  // After each change queue_ is loaded anew and not edited, so the two stay in step.
  LeaderboardQueue::Add(run);
  queue_ = LeaderboardQueue::Load();
  Changed();
  if (started_) Work();
}

void LeaderboardClient::Refresh() {
  boardDue_ = true;
  retryAt_ = 0;  // asked for now: no reason to wait out a pause
  if (started_) Work();
}

// The next thing to do, when nothing is in flight: an account first, then the queue, then the board.
void LeaderboardClient::Work() {
  // Update comes here after every poll, so most answer handlers just clear busy_ and leave the
  // next step to the next Update.
  if (!started_ || busy_ || Now() < retryAt_) return;
  if (!account_)
    Register();
  else if (!queue_.empty())
    SendRun(queue_.front());
  else if (boardDue_)
    AskTop();
}

void LeaderboardClient::Reached() {
  retryPause_ = kFirstRetrySeconds;
  retryAt_ = 0;
}

void LeaderboardClient::Unreachable(const std::string& what, const engine::HttpResponse& answer) {
  // The wait uses the pause as it stood before doubling: a pause of 10 s waits 10 s and leaves 20
  // s for the next failure, up to kLongestRetrySeconds. If the server asks for 60 s, the wait is
  // 60 s, within its own cap, and the pause still goes to 20 s. A negative retryAfterSeconds means
  // the server named no time.
  double wait = retryPause_;
  if (answer.retryAfterSeconds >= 0) wait = std::min(std::max(answer.retryAfterSeconds, wait), kLongestServerWaitSeconds);
  retryPause_ = std::min(retryPause_ * 2, kLongestRetrySeconds);
  retryAt_ = Now() + wait;
  // AskTop cleared this when it sent its request, so a board that failed halfway has to be marked
  // as wanted again. The rows already in board_ stay; only the state turns to Offline.
  boardDue_ = true;
  engine::Debug::LogWarning("leaderboard: cannot " + what + ": " + Why(answer) + "; trying again in " +
                            std::to_string(int(wait)) + " s");
  board_.state = WorldBoard::State::Offline;
  Changed();
}

void LeaderboardClient::Register() {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = Endpoint("/v1/players");
  request.contentType = "application/json";
  request.body = "{}";
  request.timeoutSeconds = kRequestTimeoutSeconds;
  // Set before Send, so that a callback run from inside Send would still leave it false at the
  // end. The callbacks hold a bare this, so no answer may arrive once the client is gone.
  busy_ = true;
  http->Send(std::move(request), [this](const engine::HttpResponse& answer) { OnRegistered(answer); });
}

void LeaderboardClient::OnRegistered(const engine::HttpResponse& answer) {
  busy_ = false;
  if (answer.status != 200 && answer.status != 201) return Unreachable("register", answer);
  std::string error;
  std::optional<LeaderboardAccount> account = ReadRegistration(answer.body, error);
  if (!account) {
    return Unreachable("register", Malformed(error));
  }
  // Saved before any run is sent under it: with the token lost, the player could only register
  // again as someone else.
  LeaderboardAccountFile::Save(url, *account);
  account_ = std::move(account);
  Reached();
  engine::Debug::Log("leaderboard: registered as " + account_->id);
}

void LeaderboardClient::SendRun(const QueuedRun& run) {
  const std::string path = engine::Application::persistentDataPath() + "/" + DailyArchive::kFolder + "/" + run.replay;
  engine::HttpRequest request;
  const engine::FileReadResult read = engine::ReadRegularFile(path, request.body, kMaxReplayBytes);
  if (!read) {
    engine::Debug::LogWarning("leaderboard: the daily attempt " + run.replay + " cannot be sent (" + read.Reason() +
                              "); it is dropped from the queue");
    // A replay that cannot be read would block the runs behind it, so it is dropped and Work goes
    // straight on to the next. RUN refers to an element of queue_ and must not be used after the
    // reload below.
    LeaderboardQueue::Remove(run.replay);
    queue_ = LeaderboardQueue::Load();
    Changed();
    return Work();
  }
  request.method = "POST";
  request.url = Endpoint("/v1/daily/" + run.date + "/runs?seconds=" + Number(run.seconds) +
                         "&coins=" + std::to_string(run.coins));
  request.headers.emplace_back("Authorization", "Bearer " + account_->token);
  request.contentType = "application/octet-stream";
  request.timeoutSeconds = kRequestTimeoutSeconds;
  busy_ = true;
  // RUN is captured by copy, because queue_ may be loaded anew while the request is out.
  http->Send(std::move(request), [this, run](const engine::HttpResponse& answer) { OnRunAnswered(run, answer); });
}

void LeaderboardClient::OnRunAnswered(const QueuedRun& run, const engine::HttpResponse& answer) {
  busy_ = false;
  if (answer.status == 401) {
    // The server no longer knows this player (its data was reset): the run has not been judged,
    // so it stays, and is sent again under a new registration.
    LeaderboardAccountFile::Forget();
    // With no account, Work registers first once the pause is over, and then finds this run still
    // at the front of the queue.
    account_.reset();
    return Unreachable("send the daily attempt " + run.replay + " under this player", answer);
  }
  // The run stays in front and later runs wait behind it. One whose answer was lost on the way is
  // therefore sent again.
  if (TryLater(answer.status)) return Unreachable("send the daily attempt " + run.replay, answer);
  Reached();
  if (answer.status >= 200 && answer.status < 300) {
    std::string error;
    if (std::optional<LeaderboardScore> score = ReadSubmission(answer.body, error))
      engine::Debug::Log("leaderboard: the daily attempt " + run.replay + " is on the board at rank " +
                         std::to_string(score->rank) + " with " + Number(score->seconds) + " s and " +
                         std::to_string(score->coins) + " coins");
    else
      engine::Debug::LogWarning("leaderboard: the daily attempt " + run.replay +
                                " was taken, but the answer is malformed: " + error);
    // A run that was taken may change the day's board, even if its answer could not be read; a
    // refused one gives no reason to ask.
    boardDue_ = true;
  } else {
    engine::Debug::LogWarning("leaderboard: the daily attempt " + run.replay + " was refused: " + Why(answer) +
                              "; it is dropped from the queue");
  }
  LeaderboardQueue::Remove(run.replay);
  queue_ = LeaderboardQueue::Load();
  Changed();
}

void LeaderboardClient::AskTop() {
  const std::string date = DailyDay::Today().date;
  engine::HttpRequest request;
  request.url = Endpoint("/v1/daily/" + date + "/top?n=" + std::to_string(kTopRows));
  request.timeoutSeconds = kRequestTimeoutSeconds;
  busy_ = true;
  // Cleared at sending and not at the answer, so a Refresh made in between is kept and leads to
  // another request.
  boardDue_ = false;
  http->Send(std::move(request), [this](const engine::HttpResponse& answer) {
    busy_ = false;
    if (answer.status != 200) return Unreachable("read the day's board", answer);
    std::string error;
    std::optional<LeaderboardTop> top = ReadTop(answer.body, error);
    if (!top) {
      engine::HttpResponse malformed;
      malformed.error = "its answer is malformed: " + error;
      return Unreachable("read the day's board", malformed);
    }
    // Goes on directly and not through Work, so no queued run gets between the two halves of the
    // board. If the second half fails, the list is thrown away and both are asked for again.
    AskPlayer(std::move(*top));
  });
}

void LeaderboardClient::AskPlayer(LeaderboardTop top) {
  engine::HttpRequest request;
  // Uses the date the server gave with the list, so that list and rank belong to the same day even
  // around midnight. account_ is set here, since Work asks for the board only with an account.
  request.url = Endpoint("/v1/daily/" + top.date + "/players/" + account_->id);
  request.timeoutSeconds = kRequestTimeoutSeconds;
  busy_ = true;
  http->Send(std::move(request), [this, top = std::move(top)](const engine::HttpResponse& answer) {
    busy_ = false;
    if (answer.status == 404) return ShowBoard(top, nullptr);  // no run of this player today
    if (answer.status != 200) return Unreachable("read this player's rank", answer);
    std::string error;
    std::optional<LeaderboardScore> mine = ReadPlayer(answer.body, error);
    if (!mine) {
      engine::HttpResponse malformed;
      malformed.error = "its answer is malformed: " + error;
      return Unreachable("read this player's rank", malformed);
    }
    ShowBoard(top, &*mine);
  });
}

void LeaderboardClient::ShowBoard(const LeaderboardTop& top, const LeaderboardScore* mine) {
  Reached();
  board_.state = WorldBoard::State::Shown;
  board_.date = top.date;
  board_.top = top.rows;
  // Rank 0 stands for "no run today"; ReadPlayer accepts no rank below 1, so the two cannot be
  // confused.
  board_.playerRank = mine ? mine->rank : 0;
  board_.playerSeconds = mine ? mine->seconds : 0;
  board_.playerCoins = mine ? mine->coins : 0;
  Changed();
}

}  // namespace game
