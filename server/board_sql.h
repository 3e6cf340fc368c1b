#pragma once
// The statements both stores run. Parameters are $1, $2...: PostgreSQL's form, which SQLite binds
// by the same numbers. Nothing from a request is ever spliced into the text.
namespace server::board_sql {

inline constexpr const char* kAddPlayer =
    "INSERT INTO players(id, token_digest) VALUES($1, $2) ON CONFLICT(id) DO NOTHING RETURNING id";
inline constexpr const char* kTokenDigest = "SELECT token_digest FROM players WHERE id = $1";

inline constexpr const char* kCountSubmission =
    "INSERT INTO submission_counts(player_id, minute, count) VALUES($1, $2, 1) "
    "ON CONFLICT(player_id, minute) DO UPDATE SET count = submission_counts.count + 1 RETURNING count";
inline constexpr const char* kForgetOldCounts =
    "DELETE FROM submission_counts WHERE player_id = $1 AND minute < $2";

// One row per replay a player kept for a day: a resend finds its first answer here. Claimed
// before the run is kept, so that of two at once only one keeps it.
inline constexpr const char* kClaimDigest =
    "INSERT INTO run_digests(date, player_id, digest, seconds, coins) VALUES($1, $2, $3, $4, $5) "
    "ON CONFLICT(date, player_id, digest) DO NOTHING RETURNING 1";
inline constexpr const char* kKeptRun =
    "SELECT seconds, coins FROM run_digests WHERE date = $1 AND player_id = $2 AND digest = $3";

inline constexpr const char* kAddRun =
    "INSERT INTO runs(date, player_id, seconds, coins, frames, replay) VALUES($1, $2, $3, $4, $5, $6) "
    "RETURNING id";
// The run becomes the day's best only when it beats the one kept: seconds first, then coins.
inline constexpr const char* kOfferBest =
    "INSERT INTO bests(date, player_id, seconds, coins, run_id) VALUES($1, $2, $3, $4, $5) "
    "ON CONFLICT(date, player_id) DO UPDATE SET seconds = excluded.seconds, coins = excluded.coins, "
    "run_id = excluded.run_id WHERE excluded.seconds > bests.seconds OR "
    "(excluded.seconds = bests.seconds AND excluded.coins > bests.coins)";

inline constexpr const char* kTop =
    "SELECT player_id, seconds, coins FROM bests WHERE date = $1 "
    "ORDER BY seconds DESC, coins DESC, run_id ASC LIMIT $2";
inline constexpr const char* kStanding =
    "SELECT b.seconds, b.coins, 1 + (SELECT COUNT(*) FROM bests o WHERE o.date = b.date AND "
    "(o.seconds > b.seconds OR (o.seconds = b.seconds AND o.coins > b.coins))) "
    "FROM bests b WHERE b.date = $1 AND b.player_id = $2";
inline constexpr const char* kRunsOf =
    "SELECT player_id, seconds, coins FROM runs WHERE date = $1 AND player_id = $2 ORDER BY id";

}  // namespace server::board_sql
