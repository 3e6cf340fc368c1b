/*
 * Turns the body of a server answer into checked values or an empty result. The readers parse
 * through Object and then take fields with Seconds, Count and Name, which write their output only
 * once the value has passed. The first failure ends the read, and its error text names the field
 * but never repeats what was sent. Presence and type are tested before a value is fetched, so a
 * malformed body gives an error and not an exception.
 */
#include "game/services/leaderboard_answers.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

constexpr double kMaxSeconds = 24 * 60 * 60;  // far past any daily run's cap
constexpr int kMaxCoins = 1000000000;
// The cut ReadRefusal makes in a server's text before it reaches the log.
constexpr size_t kMaxReasonBytes = 200;

std::optional<json> Object(std::string_view body, std::string& error) {
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

bool Seconds(const json& object, const char* key, double& out, std::string& error) {
  auto it = object.find(key);
  // The order of the tests matters: the iterator may be used only after the end check, and the
  // number fetched only after the type check. Both ends are allowed, so 0 and 86400 pass and
  // 86400.5 does not.
  if (it == object.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
      it->get<double>() > kMaxSeconds) {
    error = std::string("\"") + key + "\" is not a number of seconds";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool Count(const json& object, const char* key, int lowest, int& out, std::string& error) {
  auto it = object.find(key);
  // A whole number written as 5.0 is refused, since JSON reads it as floating point. The upper
  // limit serves ranks as well as coins and keeps the value inside an int for the cast below.
  if (it == object.end() || !it->is_number_integer() || it->get<long long>() < lowest ||
      it->get<long long>() > kMaxCoins) {
    error = std::string("\"") + key + "\" is not a whole number in range";
    return false;
  }
  out = int(it->get<long long>());
  return true;
}

bool Name(const json& object, const char* key, std::string& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string() || !IsPlayerId(it->get_ref<const std::string&>())) {
    error = std::string("\"") + key + "\" is not a player's name";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Checks the shape alone, not the calendar, so a month of 99 passes. What it settles is that the
// text is ten characters of digits and dashes, which the client then puts into a URL path.
bool Date(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i = 0; i < date.size(); ++i)
    if (i != 4 && i != 7 && (date[i] < '0' || date[i] > '9')) return false;
  return true;
}

}  // namespace

std::optional<LeaderboardAccount> ReadRegistration(std::string_view body, std::string& error) {
  std::optional<json> answer = Object(body, error);
  if (!answer) return std::nullopt;
  LeaderboardAccount account;
  if (!Name(*answer, "id", account.id, error)) return std::nullopt;
  auto token = answer->find("token");
  if (token == answer->end() || !token->is_string() || !IsPlayerToken(token->get_ref<const std::string&>())) {
    error = "\"token\" is missing or malformed";  // never the value
    return std::nullopt;
  }
  account.token = token->get<std::string>();
  return account;
}

std::optional<LeaderboardScore> ReadSubmission(std::string_view body, std::string& error) {
  std::optional<json> answer = Object(body, error);
  if (!answer) return std::nullopt;
  LeaderboardScore score;
  auto inner = answer->find("score");
  if (inner == answer->end() || !inner->is_object()) {
    error = "\"score\" is not an object";
    return std::nullopt;
  }
  // Seconds and coins sit inside "score", but the rank sits beside it. Ranks start at 1, which
  // leaves 0 free to mean "no run" on the board.
  if (!Seconds(*inner, "seconds", score.seconds, error) || !Count(*inner, "coins", 0, score.coins, error) ||
      !Count(*answer, "rank", 1, score.rank, error))
    return std::nullopt;
  return score;
}

std::optional<LeaderboardTop> ReadTop(std::string_view body, std::string& error) {
  std::optional<json> answer = Object(body, error);
  if (!answer) return std::nullopt;
  LeaderboardTop top;
  auto date = answer->find("date");
  if (date == answer->end() || !date->is_string() || !Date(date->get_ref<const std::string&>())) {
    error = "\"date\" is not a date";
    return std::nullopt;
  }
  top.date = date->get<std::string>();
  auto rows = answer->find("top");
  if (rows == answer->end() || !rows->is_array()) {
    error = "\"top\" is not a list";
    return std::nullopt;
  }
  for (const json& row : *rows) {
    // Rows past the tenth are not even looked at, so a bad eleventh row does no harm, while one
    // bad row among the first ten refuses the whole answer. The server's order is kept.
    if (top.rows.size() == size_t(kTopRows)) break;
    WorldBoardRow read;
    if (!row.is_object()) {
      error = "a row of \"top\" is not an object";
      return std::nullopt;
    }
    if (!Name(row, "player", read.player, error) || !Seconds(row, "seconds", read.seconds, error) ||
        !Count(row, "coins", 0, read.coins, error))
      return std::nullopt;
    top.rows.push_back(std::move(read));
  }
  return top;
}

std::optional<LeaderboardScore> ReadPlayer(std::string_view body, std::string& error) {
  std::optional<json> answer = Object(body, error);
  if (!answer) return std::nullopt;
  // The server's shape: {"date","player","score":{"seconds","coins"},"rank"}, as a submission's.
  std::string player;
  if (!Name(*answer, "player", player, error)) return std::nullopt;
  // ReadSubmission looks up only "score" and "rank", so the extra keys of this answer do not
  // disturb it.
  return ReadSubmission(body, error);
}

std::string ReadRefusal(std::string_view body) {
  json answer = json::parse(body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return {};
  auto it = answer.find("error");
  if (it == answer.end() || !it->is_string()) return {};
  std::string reason;
  for (char c : it->get_ref<const std::string&>()) {
    if (reason.size() == kMaxReasonBytes) break;
    // Works byte by byte: a line break becomes one '?', and a two-byte UTF-8 letter becomes two.
    // The test holds whether char is signed or not.
    reason += (c >= ' ' && c < 127) ? c : '?';  // one plain line in the log, whatever was sent
  }
  return reason;
}

}  // namespace game
