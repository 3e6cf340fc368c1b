/*
 * Keeps the preferences as one JSON object in memory, filled through the file store on first use.
 * Getters and setters reach it through Values(), and a change hands the whole object, dumped as
 * text, back to the store. The object and its loaded flag are static and unlocked, so calls belong
 * on the main thread, as the file store's do.
 */
#include "engine/core/player_prefs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/file_store.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
  Json values = Json::object();
  bool loaded = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

FileStore& Files() { return FileStore::Instance(); }

Json& Values() {
  Store& s = TheStore();
  if (s.loaded) return s.values;
  // Set before the read, so a missing or damaged file is tried once and the session carries on
  // from the empty object.
  s.loaded = true;
  s.values = Json::object();
  const std::optional<std::string_view> text = Files().Read(PlayerPrefs::kFileName);
  if (!text) return s.values;  // missing, or held: the store said which
  // With exceptions off, malformed text parses to a discarded value, which fails is_object() just
  // as a valid "[1]" does.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_object())
    s.values = std::move(parsed);
  else
    Files().SetAside(PlayerPrefs::kFileName, "not a JSON object of preferences");
  return s.values;
}

void Save() { Files().Write(PlayerPrefs::kFileName, Values().dump() + "\n"); }

// The kind is tested first because get() throws on a mismatch. is_number also accepts integers, so
// a stored 3 reads as 3.0f.
template <class T>
T Read(std::string_view key, T fallback, bool (Json::*is)() const noexcept) {
  const Json& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !((*it).*is)()) return fallback;
  return it->template get<T>();
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Json& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_number_integer()) return defaultValue;
  // Compared in 64 bits before narrowing: a stored 3000000000 gives the default, not a wrapped
  // negative.
  const auto n = it->get<int64_t>();
  return n < INT32_MIN || n > INT32_MAX ? defaultValue : int(n);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Values()[std::string(key)] = value;
  Save();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Read<float>(key, defaultValue, &Json::is_number);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Values()[std::string(key)] = value;
  Save();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue), &Json::is_string);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = std::string(value);
  Save();
}

bool PlayerPrefs::HasKey(std::string_view key) { return Values().contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (Values().erase(std::string(key))) Save();
}

void PlayerPrefs::DeleteAll() {
  Values() = Json::object();
  Save();
}

void PlayerPrefs::Reload() {
  TheStore().loaded = false;
  Files().Forget(kFileName);
}

}  // namespace engine
