#include "game/core/local_save.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/core/coin.h"
#include "game/core/exhaust.h"
#include "game/core/expression.h"
#include "game/core/lead.h"
#include "game/core/level_term.h"
#include "game/core/local_level.h"
#include "game/core/random_level.h"
#include "game/core/save_car_id.h"
#include "game/core/save_item.h"
#include "game/core/save_sound_and_music.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Our own files are a few hundred bytes; anything far larger is not one of them, and reading it
// whole could exhaust memory.
constexpr long kMaxSaveBytes = 1 << 20;

// A file whose JSON does not fit the record.
class BadRecord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class>
constexpr bool kNotARecord = false;

// The one table of saved fields: calls FIELD(key, member) for each public field in declaration
// order. Reading and writing both walk it, so the two cannot disagree.
template <class R, class F>
void VisitFields(R& r, F&& field) {
  using T = std::remove_const_t<R>;
  if constexpr (std::is_same_v<T, Coin>) {
    field("CoinCount", r.CoinCount);
  } else if constexpr (std::is_same_v<T, Lead>) {
    field("islead", r.islead);
  } else if constexpr (std::is_same_v<T, LocalLevel>) {
    field("level", r.level);
    field("levelType", r.levelType);
    field("nextType", r.nextType);
  } else if constexpr (std::is_same_v<T, LevelTerm>) {
    field("LevelType", r.LevelType);
    field("LevelCount", r.LevelCount);
  } else if constexpr (std::is_same_v<T, RandomLevel>) {
    field("Use", r.Use);
    field("All", r.All);
  } else if constexpr (std::is_same_v<T, SaveSoundAndMusic>) {
    field("Sound", r.Sound);
    field("Shake", r.Shake);
  } else if constexpr (std::is_same_v<T, SaveCarID>) {
    field("CarID", r.CarID);
  } else if constexpr (std::is_same_v<T, Expression>) {
    field("expression", r.expression);
  } else if constexpr (std::is_same_v<T, Exhaust>) {
    field("exhaust", r.exhaust);
  } else if constexpr (std::is_same_v<T, SaveItem>) {
    field("Id", r.Id);
    field("Has", r.Has);
  } else {
    static_assert(kNotARecord<T>, "not a saved record");
  }
}

// For messages: a scalar as written, a list or an object by kind only (it may be nested deep
// enough that printing it would overflow the stack).
std::string Describe(const Json& json) { return json.is_structured() ? json.type_name() : json.dump(); }

Json Encode(int32_t value) { return value; }
Json Encode(bool value) { return value; }
Json Encode(LevelType value) { return int32_t(value); }
template <class T>
Json Encode(const std::vector<T>& list);
template <class T>
Json Encode(const std::optional<T>& value);
template <class R>
Json Encode(const R& record);

template <class T>
Json Encode(const std::vector<T>& list) {
  Json array = Json::array();
  for (const T& item : list) array.push_back(Encode(item));
  return array;
}

template <class T>
Json Encode(const std::optional<T>& value) {
  return value ? Encode(*value) : Json(nullptr);
}

template <class R>
Json Encode(const R& record) {
  Json object = Json::object();
  VisitFields(record, [&](const char* key, const auto& member) { object[key] = Encode(member); });
  return object;
}

// Whole numbers only, within 32 bits: a fraction or an overflowing count would corrupt the
// game's arithmetic, so such a file reads as absent instead.
void Decode(const Json& json, int32_t& out) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  bool whole = false;
  double value = 0;
  if (json.is_number_unsigned()) {
    whole = json.get<uint64_t>() <= uint64_t(kMax);
    value = whole ? double(json.get<uint64_t>()) : 0;
  } else if (json.is_number_integer() || json.is_number_float()) {
    value = json.get<double>();  // exact for every value in range
    whole = std::trunc(value) == value;
  }
  if (!whole || value < kMin || value > kMax) throw BadRecord("expected a 32-bit integer, found " + Describe(json));
  out = int32_t(value);
}

void Decode(const Json& json, bool& out) {
  if (!json.is_boolean()) throw BadRecord("expected true or false, found " + Describe(json));
  out = json.get<bool>();
}

// Any 32-bit value is kept: what an unusual goal kind means is the level tracker's business.
void Decode(const Json& json, LevelType& out) {
  int32_t value = 0;
  Decode(json, value);
  out = LevelType(value);
}

template <class T>
void Decode(const Json& json, std::vector<T>& out);
template <class T>
void Decode(const Json& json, std::optional<T>& out);
template <class R>
void Decode(const Json& json, R& record);

template <class T>
void Decode(const Json& json, std::vector<T>& out) {
  if (!json.is_array()) throw BadRecord("expected a list, found " + Describe(json));
  out.clear();
  for (const Json& item : json) Decode(item, out.emplace_back());
}

template <class T>
void Decode(const Json& json, std::optional<T>& out) {
  if (json.is_null()) return void(out.reset());
  Decode(json, out.emplace());
}

template <class R>
void Decode(const Json& json, R& record) {
  if (!json.is_object()) throw BadRecord("expected an object, found " + Describe(json));
  VisitFields(record, [&](const char* key, auto& member) {
    if (auto it = json.find(key); it != json.end()) Decode(*it, member);
  });
}

// "WHAT PATH: WHY", e.g. "cannot open /data//Coin.json: No such file or directory".
void LogFailure(engine::LogLevel level, const std::string& path, const char* what, const char* why) {
  engine::Debug::Write(level, std::string(what) + " " + path + ": " + why);
}

// The file's text with every line break dropped and a UTF-8 byte-order mark skipped; absent,
// with a warning, when it cannot be read.
std::optional<std::string> ReadJoinedLines(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    LogFailure(engine::LogLevel::Warning, path, "cannot open", std::strerror(errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while (text.size() <= size_t(kMaxSaveBytes) && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  const bool failed = std::ferror(file);
  const int error = errno;
  std::fclose(file);
  if (failed) {
    LogFailure(engine::LogLevel::Warning, path, "cannot read", std::strerror(error));
    return std::nullopt;
  }
  if (text.size() > size_t(kMaxSaveBytes)) {
    LogFailure(engine::LogLevel::Warning, path, "cannot read", "too large for a save file");
    return std::nullopt;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

// The first JSON value of TEXT; what follows it is ignored.
Json ParseFirstValue(const std::string& text) {
  std::istringstream in(text);
  Json json;
  in >> json;
  return json;
}

// TEXT replaces PATH whole or not at all.
void ReplaceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return LogFailure(engine::LogLevel::Error, path, "cannot write", std::strerror(errno));
  int error = 0;  // the first failure's
  auto check = [&](bool ok) {
    if (!ok && !error) error = errno ? errno : EIO;
  };
  check(std::fwrite(text.data(), 1, text.size(), file) == text.size());
  // fflush hands the text to the system; a crash of the game can no longer lose it. We stop
  // short of fsync: coins are saved in play, and a disk sync there would stall frames.
  check(std::fflush(file) == 0);
  check(std::fclose(file) == 0);
  if (error) {
    std::remove(temporary.c_str());
    return LogFailure(engine::LogLevel::Error, path, "cannot write", std::strerror(error));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    std::remove(temporary.c_str());
    LogFailure(engine::LogLevel::Error, path, "cannot replace", std::strerror(renameError));
  }
}

}  // namespace

std::string LocalSave::PathOf(std::string_view FileName) {
  std::string path = engine::Application::persistentDataPath();
  path += "//";
  path += FileName;
  return path;
}

template <class T>
std::optional<T> LocalSave::Get(std::string_view FileName) {
  const std::string path = PathOf(FileName);
  const std::optional<std::string> text = ReadJoinedLines(path);
  if (!text) return std::nullopt;
  try {
    T record{};
    Decode(ParseFirstValue(*text), record);
    return record;
  } catch (const std::exception& e) {
    LogFailure(engine::LogLevel::Warning, path, "ignoring the invalid save file", e.what());
    return std::nullopt;
  }
}

template <class T>
void LocalSave::Write(std::string_view FileName, const T& FileContents) {
  ReplaceFile(PathOf(FileName), Encode(FileContents).dump() + "\n");
}

void LocalSave::DeleteFile(std::string_view FileName) {
  const std::string path = PathOf(FileName);
  // unlink, unlike std::filesystem::remove, refuses to remove a folder of the same name.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    LogFailure(engine::LogLevel::Error, path, "cannot delete", std::strerror(errno));
}

void LocalSave::DeleteAll() {
  namespace fs = std::filesystem;
  const std::string& folder = engine::Application::persistentDataPath();
  std::error_code ec;
  std::vector<std::string> names;  // collected first: removing entries while listing may skip some
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    std::string name = it->path().filename().string();
    if (!it->is_directory(kindError) && name.find(".json") != std::string::npos) names.push_back(std::move(name));
  }
  if (ec) LogFailure(engine::LogLevel::Warning, folder, "cannot list", ec.message().c_str());
  for (const std::string& name : names) DeleteFile(name);
}

template std::optional<Coin> LocalSave::Get<Coin>(std::string_view);
template std::optional<Lead> LocalSave::Get<Lead>(std::string_view);
template std::optional<LocalLevel> LocalSave::Get<LocalLevel>(std::string_view);
template std::optional<std::vector<LevelTerm>> LocalSave::Get<std::vector<LevelTerm>>(std::string_view);
template std::optional<RandomLevel> LocalSave::Get<RandomLevel>(std::string_view);
template std::optional<SaveSoundAndMusic> LocalSave::Get<SaveSoundAndMusic>(std::string_view);
template std::optional<SaveCarID> LocalSave::Get<SaveCarID>(std::string_view);
template std::optional<Expression> LocalSave::Get<Expression>(std::string_view);
template std::optional<Exhaust> LocalSave::Get<Exhaust>(std::string_view);
template std::optional<std::vector<SaveItem>> LocalSave::Get<std::vector<SaveItem>>(std::string_view);

template void LocalSave::Write<Coin>(std::string_view, const Coin&);
template void LocalSave::Write<Lead>(std::string_view, const Lead&);
template void LocalSave::Write<LocalLevel>(std::string_view, const LocalLevel&);
template void LocalSave::Write<std::vector<LevelTerm>>(std::string_view, const std::vector<LevelTerm>&);
template void LocalSave::Write<RandomLevel>(std::string_view, const RandomLevel&);
template void LocalSave::Write<SaveSoundAndMusic>(std::string_view, const SaveSoundAndMusic&);
template void LocalSave::Write<SaveCarID>(std::string_view, const SaveCarID&);
template void LocalSave::Write<Expression>(std::string_view, const Expression&);
template void LocalSave::Write<Exhaust>(std::string_view, const Exhaust&);
template void LocalSave::Write<std::vector<SaveItem>>(std::string_view, const std::vector<SaveItem>&);

}  // namespace game
