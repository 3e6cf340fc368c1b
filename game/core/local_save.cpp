#include "game/core/local_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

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
constexpr void VisitFields(R& r, F&& field) {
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
[[maybe_unused]] Json Encode(bool value) { return value; }  // every bool is in a flat record for now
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

// The fast path for flat records: a record whose fields are all int32 or bool. They are
// the ones read and written in play, and their texts never need the heap.

template <class M>
constexpr bool kScalar = std::is_same_v<M, int32_t> || std::is_same_v<M, bool>;

template <class T>
constexpr bool kFlat = [] {
  if constexpr (std::is_class_v<T> && requires { typename T::value_type; }) {
    return false;  // a list
  } else if constexpr (!std::is_trivially_destructible_v<T>) {
    return false;  // holds a list or a text; not every library can probe such a record at compile time
  } else {
    T probe{};
    bool flat = true;
    VisitFields(
        probe, [&](const char*, const auto& member) { flat = flat && kScalar<std::remove_cvref_t<decltype(member)>>; });
    return flat;
  }
}();

// The longest text a flat record can take: per field two quotes, a colon, a comma and at most 11
// characters of value ("-2147483648"); then the braces and the line feed.
template <class T>
constexpr size_t kFlatTextMax = [] {
  T probe{};
  size_t size = 3;
  VisitFields(probe, [&](const char* key, const auto&) { size += std::char_traits<char>::length(key) + 4 + 11; });
  return size;
}();

char* PutScalar(char* out, int32_t value) { return std::to_chars(out, out + 11, value).ptr; }
char* PutScalar(char* out, bool value) { return value ? std::copy_n("true", 4, out) : std::copy_n("false", 5, out); }

// The same bytes as Encode(record).dump() + "\n", into OUT.
template <class T, size_t N>
std::string_view EncodeFlat(const T& record, char (&out)[N]) {
  static_assert(kFlatTextMax<T> <= N);
  char* end = out;
  *end++ = '{';
  VisitFields(record, [&](const char* key, const auto& member) {
    if (end != out + 1) *end++ = ',';
    *end++ = '"';
    end = std::copy_n(key, std::char_traits<char>::length(key), end);
    *end++ = '"';
    *end++ = ':';
    end = PutScalar(end, member);
  });
  *end++ = '}';
  *end++ = '\n';
  return {out, size_t(end - out)};
}

// A value as the flat reader takes it.
struct Scalar {
  enum Kind { kInteger, kTrue, kFalse, kNull } kind = kNull;
  int64_t integer = 0;
};

bool Assign(const Scalar& value, int32_t& out) {
  if (value.kind != Scalar::kInteger || value.integer < std::numeric_limits<int32_t>::min() ||
      value.integer > std::numeric_limits<int32_t>::max())
    return false;
  out = int32_t(value.integer);
  return true;
}
bool Assign(const Scalar& value, bool& out) {
  if (value.kind != Scalar::kTrue && value.kind != Scalar::kFalse) return false;
  out = value.kind == Scalar::kTrue;
  return true;
}

// Reads the common case only: one object whose keys are plain printable ASCII and whose values are
// integers of up to ten digits, true, false or null. It says no to anything else, valid or not
// (escapes, fractions, nested values, a value of the wrong kind for a field…), and then nlohmann
// decides; so the two readers cannot disagree, the common case is only faster.
class FlatReader {
 public:
  explicit FlatReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // RECORD from the text; false, with RECORD partly filled, when nlohmann must decide.
  template <class T>
  bool Read(T& record) {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    if (Take('}')) return true;
    do {
      std::string_view key;
      Scalar value;
      SkipSpace();
      if (!Key(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      if (!Value(value)) return false;
      bool fits = true;  // a key seen twice: the last one counts, as with nlohmann
      VisitFields(record, [&](const char* name, auto& member) {
        if (key == name) fits = Assign(value, member);
      });
      if (!fits) return false;
      SkipSpace();
    } while (Take(','));
    return Take('}');  // what follows the object is not looked at
  }

 private:
  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
  }
  bool Take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool Take(std::string_view word) {
    if (size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool Key(std::string_view& key) {
    if (!Take('"')) return false;
    const char* begin = at_;
    while (at_ != end_ && *at_ >= 0x20 && *at_ < 0x7F && *at_ != '\\' && *at_ != '"') ++at_;
    key = std::string_view(begin, size_t(at_ - begin));
    return Take('"');
  }
  // A fraction or an exponent stops the number, and Read then fails on what follows it.
  bool Value(Scalar& value) {
    static constexpr std::pair<std::string_view, Scalar::Kind> kWords[] = {
        {"true", Scalar::kTrue}, {"false", Scalar::kFalse}, {"null", Scalar::kNull}};
    for (auto [word, kind] : kWords) {
      if (Take(word)) {
        value.kind = kind;
        return true;
      }
    }
    const bool negative = Take('-');
    const char* digits = at_;
    for (; at_ != end_ && *at_ >= '0' && *at_ <= '9' && at_ - digits < 11; ++at_)
      value.integer = value.integer * 10 + (*at_ - '0');
    const size_t count = size_t(at_ - digits);
    if (count == 0 || count > 10 || (count > 1 && *digits == '0')) return false;
    value.kind = Scalar::kInteger;
    if (negative) value.integer = -value.integer;
    return true;
  }

  const char* at_;
  const char* end_;
};

// Room for any path the system accepts, plus ".tmp".
constexpr size_t kPathCapacity = PATH_MAX + 8;

// "{data folder}//NAME" followed by SUFFIX, as a C string in a buffer inside the object, so on the
// caller's stack. A path longer than the system accepts goes to the heap instead: opening it fails
// and is reported as for any other path.
class SavePath {
 public:
  SavePath(std::string_view name, std::string_view suffix = {}) {
    const std::string& folder = engine::Application::persistentDataPath();
    const std::string_view parts[] = {folder, "//", name, suffix};
    size_ = 0;
    for (std::string_view part : parts) size_ += part.size();
    char* out = size_ < sizeof fixed_ ? fixed_ : (spill_.resize(size_), spill_.data());
    text_ = out;
    for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
    *out = '\0';
  }
  SavePath(const SavePath&) = delete;
  SavePath& operator=(const SavePath&) = delete;

  const char* c_str() const { return text_; }
  std::string_view view() const { return {text_, size_}; }

 private:
  char fixed_[kPathCapacity];
  std::string spill_;
  const char* text_;
  size_t size_;
};

// "WHAT PATH: WHY", e.g. "cannot open /data//Coin.json: No such file or directory". Built on the
// stack unless a long parser message does not fit.
void LogFailure(engine::LogLevel level, std::string_view path, std::string_view what, std::string_view why) {
  const std::string_view parts[] = {what, " ", path, ": ", why};
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  char fixed[kPathCapacity + 256];
  std::string spill;
  char* const begin = size <= sizeof fixed ? fixed : (spill.resize(size), spill.data());
  char* out = begin;
  for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
  engine::Debug::Write(level, std::string_view(begin, size));
}

// Drops a leading UTF-8 byte-order mark and every line break, in place; returns the new size.
size_t JoinLines(char* text, size_t size) {
  size_t from = std::string_view(text, size).starts_with("\xEF\xBB\xBF") ? 3 : 0;
  size_t to = 0;
  for (; from < size; ++from)
    if (text[from] != '\n' && text[from] != '\r') text[to++] = text[from];
  return to;
}

// PATH's text, joined (see JoinLines): in BUFFER when the file fits (every flat record's does),
// else in SPILL. Absent, with a warning, when it cannot be read.
template <size_t N>
std::optional<std::string_view> ReadJoinedLines(const SavePath& path, char (&buffer)[N], std::string& spill) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LogFailure(engine::LogLevel::Warning, path.view(), "cannot open", std::strerror(errno));
    return std::nullopt;
  }
  char* text = buffer;
  size_t capacity = N;
  size_t size = 0;
  int error = 0;
  while (size <= size_t(kMaxSaveBytes)) {
    if (size == capacity) {
      if (text == buffer) spill.assign(buffer, size);
      spill.resize(capacity *= 2);
      text = spill.data();
    }
    const ssize_t n = ::read(fd, text + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    size += size_t(n);
  }
  ::close(fd);
  if (error) {
    LogFailure(engine::LogLevel::Warning, path.view(), "cannot read", std::strerror(error));
    return std::nullopt;
  }
  if (size > size_t(kMaxSaveBytes)) {
    LogFailure(engine::LogLevel::Warning, path.view(), "cannot read", "too large for a save file");
    return std::nullopt;
  }
  return std::string_view(text, JoinLines(text, size));
}

// The first JSON value of TEXT; what follows it is ignored.
Json ParseFirstValue(std::string_view text) {
  std::istringstream in{std::string(text)};
  Json json;
  in >> json;
  return json;
}

// TEXT replaces PATH whole or not at all.
void ReplaceFile(std::string_view name, std::string_view text) {
  const SavePath path(name);
  const SavePath temporary(name, ".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return LogFailure(engine::LogLevel::Error, path.view(), "cannot write", std::strerror(errno));
  int error = 0;  // the first failure's
  for (size_t done = 0; done < text.size() && !error;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) done += size_t(n);
  }
  // Once written, the text is the system's: a crash of the game can no longer lose it. We stop
  // short of fsync: coins are saved in play, and a disk sync there would stall frames.
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return LogFailure(engine::LogLevel::Error, path.view(), "cannot write", std::strerror(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return LogFailure(engine::LogLevel::Error, path.view(), "cannot replace", std::strerror(renameError));
  }
  engine::Application::DataFolderChanged();
}

}  // namespace

std::string LocalSave::PathOf(std::string_view FileName) { return std::string(SavePath(FileName).view()); }

template <class T>
std::optional<T> LocalSave::Get(std::string_view FileName) {
  const SavePath path(FileName);
  char buffer[4096];
  std::string spill;
  const std::optional<std::string_view> text = ReadJoinedLines(path, buffer, spill);
  if (!text) return std::nullopt;
  T record{};
  if constexpr (kFlat<T>) {
    if (FlatReader(*text).Read(record)) return record;
    record = T{};  // the flat reader may have filled part of it
  }
  try {
    Decode(ParseFirstValue(*text), record);
    return record;
  } catch (const std::exception& e) {
    LogFailure(engine::LogLevel::Warning, path.view(), "ignoring the invalid save file", e.what());
    return std::nullopt;
  }
}

template <class T>
void LocalSave::Write(std::string_view FileName, const T& FileContents) {
  if constexpr (kFlat<T>) {
    char buffer[kFlatTextMax<T>];
    ReplaceFile(FileName, EncodeFlat(FileContents, buffer));
  } else {
    ReplaceFile(FileName, Encode(FileContents).dump() + "\n");
  }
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
