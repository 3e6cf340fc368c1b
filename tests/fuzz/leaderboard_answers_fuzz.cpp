// The leaderboard server's answers as the game reads them. Oracles: no input crashes or hangs a
// reader; what is read is within what the board can show (at most ten rows, every name a player's
// name, seconds and coins in range, a rank of 1 or more, a date in its form); a registration read
// carries a well-formed id and token; a refusal's reason is one short printable line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/services/leaderboard_answers.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

using fuzz::Fail;

void CheckScore(const game::LeaderboardScore& score, bool ranked) {
  if (!std::isfinite(score.seconds) || score.seconds < 0 || score.coins < 0) Fail("a score out of range");
  if (ranked && score.rank < 1) Fail("a rank below 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;

  if (auto account = game::ReadRegistration(body, error))
    if (!game::IsPlayerId(account->id) || !game::IsPlayerToken(account->token)) Fail("a malformed account taken");
  if (auto score = game::ReadSubmission(body, error)) CheckScore(*score, true);
  if (auto score = game::ReadPlayer(body, error)) CheckScore(*score, true);
  if (auto top = game::ReadTop(body, error)) {
    if (top->rows.size() > size_t(game::kTopRows)) Fail("more rows than the board shows");
    if (top->date.size() != 10) Fail("a date not in its form");
    for (const game::WorldBoardRow& row : top->rows) {
      if (!game::IsPlayerId(row.player)) Fail("a row's name the board cannot show");
      CheckScore({row.seconds, row.coins, 1}, false);
    }
  }
  const std::string reason = game::ReadRefusal(body);
  if (reason.size() > 200) Fail("a refusal's reason too long for one log line");
  for (char c : reason)
    if (c < ' ' || c > '~') Fail("a refusal's reason with a control character");
  return 0;
}
