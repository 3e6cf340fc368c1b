#pragma once
// This player's account on a leaderboard server, kept in "leaderboard_account.private" in the data
// folder (owner-only, never in a replay) through the file store. The token is the player's secret:
// nothing logs it or shows it. An account is the server's it was made on: asked for another
// server's, there is none, so a token is never sent anywhere but where it was issued.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LeaderboardAccount {
  std::string id;     // the board's name for this player: 1 to 64 of letters, digits, '-' and '_'
  std::string token;  // 16 to 512 printable characters, no space
};

bool IsPlayerId(std::string_view id);
bool IsPlayerToken(std::string_view token);

class LeaderboardAccountFile {
 public:
  static constexpr const char* kFileName = "leaderboard_account.private";

  // The account made on SERVER, or none (a warning when the file is there but damaged).
  static std::optional<LeaderboardAccount> Load(std::string_view server);
  // Keeps ACCOUNT as SERVER's, on the disk before this returns.
  static void Save(std::string_view server, const LeaderboardAccount& account);
  // The account is no good any more (the server no longer knows it).
  static void Forget();
};

}  // namespace game
