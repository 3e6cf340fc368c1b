/*
 * Keeps a single account as a small JSON object in the file store, together with the server it
 * belongs to. Save writes it, Forget deletes it, and Load hands it back only if both fields pass
 * IsPlayerId and IsPlayerToken and the server text matches exactly.
 */
#include "game/services/leaderboard_account.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/file_store.h"
#include "engine/core/log.h"

namespace game {

bool IsPlayerId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool IsPlayerToken(std::string_view token) {
  return token.size() >= 16 && token.size() <= 512 &&
         std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}


std::optional<LeaderboardAccount> LeaderboardAccountFile::Load(std::string_view server) {
  std::optional<std::string_view> text = engine::FileStore::Instance().Read(kFileName);
  if (!text) return std::nullopt;
  // Parsing without exceptions: broken text gives a value that is no object, so every field reads
  // as empty and fails the checks below.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  auto field = [&](const char* key) -> std::string {
    if (!json.is_object()) return {};
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  LeaderboardAccount account{field("id"), field("token")};
  if (!IsPlayerId(account.id) || !IsPlayerToken(account.token)) {
    engine::Debug::LogWarning(std::string("leaderboard: ") + kFileName + " is damaged; the game registers again");
    return std::nullopt;
  }
  // Another server's account is not damage, so there is no warning, and the file stays until Save
  // replaces it.
  if (field("server") != server) return std::nullopt;
  return account;
}

void LeaderboardAccountFile::Save(std::string_view server, const LeaderboardAccount& account) {
  nlohmann::ordered_json json;
  json["server"] = server;
  json["id"] = account.id;
  json["token"] = account.token;
  engine::FileStore::Instance().Write(kFileName, json.dump() + "\n");
  engine::FileStore::Instance().Flush();
}

void LeaderboardAccountFile::Forget() { engine::FileStore::Instance().Delete(kFileName); }

}  // namespace game
