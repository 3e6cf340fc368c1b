#include "game/core/local_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/write_behind.h"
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

// The text reaches the disk before the rename: see the header for what it costs.
constexpr bool kSyncBeforeRename = true;

// A file whose JSON does not fit the record.
class BadRecord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class>
[[maybe_unused]] constexpr bool kNotARecord = false;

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

// The fast path, for every record: the texts our own writer makes, read and written without the
// heap (a list reuses the room it has). The general reader above stays the judge of anything else.

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Back to a newly made T; a list keeps its room.
template <class T>
void Reset(T& value) {
  if constexpr (IsVector<T>::value)
    value.clear();
  else
    value = T{};
}

// Where a text is built: a fixed buffer on the caller's stack. A text that does not fit marks
// the buffer full and is built by nlohmann instead.
class TextOut {
 public:
  TextOut(char* begin, size_t capacity) : begin_(begin), at_(begin), end_(begin + capacity) {}
  void Put(char c) {
    if (at_ == end_) return void(full_ = true);
    *at_++ = c;
  }
  void Put(std::string_view text) {
    if (size_t(end_ - at_) < text.size()) return void(full_ = true);
    at_ = std::copy(text.begin(), text.end(), at_);
  }
  void Put(int32_t value) {
    char digits[12];
    Put(std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
  }
  bool full() const { return full_; }
  std::string_view text() const { return {begin_, size_t(at_ - begin_)}; }

 private:
  char* begin_;
  char* at_;
  char* end_;
  bool full_ = false;
};

// The same bytes as Encode(value).dump().
void EncodeFast(TextOut& out, int32_t value) { out.Put(value); }
[[maybe_unused]] void EncodeFast(TextOut& out, bool value) { out.Put(value ? "true" : "false"); }
void EncodeFast(TextOut& out, LevelType value) { out.Put(int32_t(value)); }
template <class T>
void EncodeFast(TextOut& out, const std::vector<T>& list);
template <class T>
void EncodeFast(TextOut& out, const std::optional<T>& value);
template <class R>
void EncodeFast(TextOut& out, const R& record);

template <class T>
void EncodeFast(TextOut& out, const std::vector<T>& list) {
  out.Put('[');
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out.Put(',');
    EncodeFast(out, list[i]);
  }
  out.Put(']');
}

template <class T>
void EncodeFast(TextOut& out, const std::optional<T>& value) {
  if (!value) return out.Put("null");
  EncodeFast(out, *value);
}

template <class R>
void EncodeFast(TextOut& out, const R& record) {
  out.Put('{');
  bool first = true;
  VisitFields(record, [&](const char* key, const auto& member) {
    if (!first) out.Put(',');
    first = false;
    out.Put('"');
    out.Put(std::string_view(key));
    out.Put("\":");
    EncodeFast(out, member);
  });
  out.Put('}');
}

// A value as the fast reader takes it.
struct Scalar {
  enum Kind { kInteger, kTrue, kFalse, kNull } kind = kNull;
  int64_t integer = 0;
};

// Reads the common case only: keys of plain printable ASCII, integers of up to ten digits, true,
// false, null, lists and objects where the record has them. It says no to anything else, valid
// or not (escapes, fractions, a value of the wrong kind, a list under an unknown key…), and then
// nlohmann decides; so the two readers cannot disagree, the common case is only faster.
class FastReader {
 public:
  explicit FastReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // VALUE from the text; false, with VALUE partly filled, when nlohmann must decide. What follows
  // the first value is not looked at.
  template <class T>
  bool Read(T& value) {
    SkipSpace();
    return Value(value);
  }

 private:
  bool Value(int32_t& out) {
    Scalar value;
    if (!ScalarValue(value) || value.kind != Scalar::kInteger || value.integer < std::numeric_limits<int32_t>::min() ||
        value.integer > std::numeric_limits<int32_t>::max())
      return false;
    out = int32_t(value.integer);
    return true;
  }
  bool Value(bool& out) {
    Scalar value;
    if (!ScalarValue(value) || (value.kind != Scalar::kTrue && value.kind != Scalar::kFalse)) return false;
    out = value.kind == Scalar::kTrue;
    return true;
  }
  bool Value(LevelType& out) {
    int32_t value = 0;
    if (!Value(value)) return false;
    out = LevelType(value);
    return true;
  }
  template <class T>
  bool Value(std::vector<T>& out) {
    if (!Take('[')) return false;
    out.clear();
    SkipSpace();
    if (Take(']')) return true;
    do {
      SkipSpace();
      if (!Value(out.emplace_back())) return false;
      SkipSpace();
    } while (Take(','));
    return Take(']');
  }
  template <class T>
  bool Value(std::optional<T>& out) {
    if (Take("null")) return out.reset(), true;
    if (!out) out.emplace();
    return Value(*out);
  }
  // Fields the text does not name go back to their defaults afterwards, so a record read again
  // keeps the room of the lists it holds.
  template <class R>
  bool Value(R& record) {
    if (!Take('{')) return false;
    uint32_t seen = 0;
    SkipSpace();
    if (!Take('}')) {
      do {
        std::string_view key;
        SkipSpace();
        if (!Key(key)) return false;
        SkipSpace();
        if (!Take(':')) return false;
        SkipSpace();
        bool known = false, fits = true;  // a key seen twice: the last one counts, as with nlohmann
        int index = 0;
        VisitFields(record, [&](const char* name, auto& member) {
          if (!known && key == name) known = true, fits = Value(member), seen |= 1u << index;
          ++index;
        });
        Scalar ignored;
        if (!known) fits = ScalarValue(ignored);
        if (!fits) return false;
        SkipSpace();
      } while (Take(','));
      if (!Take('}')) return false;
    }
    const R defaults{};
    int index = 0;
    VisitFields(record, [&](const char*, auto& member) {
      if (!(seen & (1u << index))) {
        int other = 0;
        VisitFields(defaults, [&](const char*, const auto& fresh) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(fresh)>, std::remove_cvref_t<decltype(member)>>)
            if (other == index) member = fresh;
          ++other;
        });
      }
      ++index;
    });
    return true;
  }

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
  // A fraction or an exponent stops the number, and the caller then fails on what follows it.
  bool ScalarValue(Scalar& value) {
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

// Room for any path the system accepts, plus ".corrupt.tmp".
constexpr size_t kPathCapacity = PATH_MAX + 16;

// "{data folder}//NAME" followed by SUFFIX, as a C string in a buffer inside the object, so on the
// caller's stack. A path longer than the system accepts goes to the heap instead: opening it fails
// and is reported as for any other path.
class SavePath {
 public:
  SavePath(std::string_view name, std::string_view suffix = {}, std::string_view suffix2 = {})
      : SavePath(Parts{engine::Application::persistentDataPath(), "//", name, suffix, suffix2}) {}
  // PATH, already whole, and SUFFIX.
  struct Whole {
    std::string_view path;
  };
  explicit SavePath(Whole whole, std::string_view suffix = {}) : SavePath(Parts{whole.path, suffix}) {}
  SavePath(const SavePath&) = delete;
  SavePath& operator=(const SavePath&) = delete;

  const char* c_str() const { return text_; }
  std::string_view view() const { return {text_, size_}; }

 private:
  using Parts = std::initializer_list<std::string_view>;
  explicit SavePath(Parts parts) {
    size_ = 0;
    for (std::string_view part : parts) size_ += part.size();
    char* out = size_ < sizeof fixed_ ? fixed_ : (spill_.resize(size_), spill_.data());
    text_ = out;
    for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
    *out = '\0';
  }

  char fixed_[kPathCapacity];
  std::string spill_;
  const char* text_;
  size_t size_;
};

// "WHAT PATH: WHY" and TAIL, e.g. "cannot open /data//Coin.json: No such file or directory".
// Built on the stack unless a long parser message does not fit.
void LogFailure(engine::LogLevel level, std::string_view path, std::string_view what, std::string_view why,
                std::string_view tail = {}, std::string_view tailPath = {}) {
  const std::string_view parts[] = {what, " ", path, ": ", why, tail, tailPath};
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  char fixed[2 * kPathCapacity + 256];
  std::string spill;
  char* const begin = size <= sizeof fixed ? fixed : (spill.resize(size), spill.data());
  char* out = begin;
  for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
  engine::Debug::Write(level, std::string_view(begin, size));
}

// Which file is there now: a damaged file is copied aside once, not on every read of it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
  static FileIdentity Of(const struct stat& info) { return {info.st_dev, info.st_ino, info.st_size, info.st_mtim}; }
};

// What this session has learnt about its files, per data folder, in fixed room. A file that
// exists but could not be read is held: it may still hold progress, so nothing is written over
// it until the game restarts. A damaged file already copied aside is not copied again on every
// read (the enemies read "LocalLevel.json" at each spawn).
class SessionFiles {
 public:
  struct Entry {
    char name[64];
    uint8_t size = 0;
    bool held = false;
    FileIdentity copied;  // the damaged file last copied to "NAME.corrupt"
  };

  // The entry of NAME, made when MAKE is set; null when there is none, or no room for it.
  static Entry* Find(std::string_view name, bool make) {
    SessionFiles& s = Instance();
    const std::string& folder = engine::Application::persistentDataPath();
    const size_t folderHash = std::hash<std::string_view>{}(folder);
    if (folderHash != s.folderHash_) s = SessionFiles{folderHash};
    for (int i = 0; i < s.count_; ++i)
      if (std::string_view(s.entries_[i].name, s.entries_[i].size) == name) return &s.entries_[i];
    if (!make || name.size() >= sizeof(Entry::name)) return nullptr;
    Entry* slot = nullptr;
    if (s.count_ < kCapacity) {
      slot = &s.entries_[s.count_++];
    } else {
      // Full: a copied-aside mark may go (at worst one more copy), a hold never.
      for (Entry& e : s.entries_)
        if (!e.held && !slot) slot = &e;
      if (!slot) return nullptr;
    }
    *slot = Entry{};
    std::copy(name.begin(), name.end(), slot->name);
    slot->size = uint8_t(name.size());
    return slot;
  }
  static bool Held(std::string_view name) {
    const Entry* e = Find(name, false);
    return e && e->held;
  }

 private:
  static constexpr int kCapacity = 64;
  static SessionFiles& Instance() {
    static SessionFiles files{0};
    return files;
  }
  explicit SessionFiles(size_t folderHash) : folderHash_(folderHash) {}

  size_t folderHash_;
  int count_ = 0;
  Entry entries_[kCapacity];
};

// From now on NAME is left as it is; one error says so.
void Hold(std::string_view name, std::string_view path) {
  SessionFiles::Entry* e = SessionFiles::Find(name, true);
  if (e && e->held) return;
  if (e) e->held = true;
  LogFailure(engine::LogLevel::Error, path, "leaving",
             "it exists but cannot be read, so it stays untouched and nothing is saved to it until the game restarts");
}

// Only a file that does not exist may be replaced by defaults.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Opens PATH for reading when it is a regular file (or a link to one). A FIFO, a device or a
// folder is refused before it is opened, and checked again once open, so nothing can block.
// Returns the descriptor, or -1 with the error (EINVAL standing for "not a regular file").
int OpenRegular(const char* path, int& error, FileIdentity* identity = nullptr) {
  struct stat info;
  if (::stat(path, &info) != 0) return error = errno, -1;
  if (!S_ISREG(info.st_mode)) return error = EINVAL, -1;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return error = errno, -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = EINVAL;
    ::close(fd);
    return -1;
  }
  if (identity) *identity = FileIdentity::Of(info);
  return fd;
}

std::string_view Reason(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

// Reads FD into TEXT (growing SPILL past CAPACITY); 0 or the error. EFBIG: over kMaxSaveBytes.
int ReadAll(int fd, char*& text, size_t capacity, std::string& spill, size_t& size) {
  char* const fixed = text;
  size = 0;
  while (size <= size_t(kMaxSaveBytes)) {
    if (size == capacity) {
      if (text == fixed) spill.assign(fixed, size);
      spill.resize(capacity *= 2);
      text = spill.data();
    }
    const ssize_t n = ::read(fd, text + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    size += size_t(n);
  }
  return EFBIG;
}

// Drops a leading UTF-8 byte-order mark and every line break, in place; returns the new size.
size_t JoinLines(char* text, size_t size) {
  size_t from = std::string_view(text, size).starts_with("\xEF\xBB\xBF") ? 3 : 0;
  size_t to = 0;
  for (; from < size; ++from)
    if (text[from] != '\n' && text[from] != '\r') text[to++] = text[from];
  return to;
}

bool KeepDamaged(std::string_view name, const SavePath& path);

// NAME holds no valid record (WHY): read as absent, with one warning, once its bytes are kept.
void Ignore(std::string_view name, const SavePath& path, std::string_view why) {
  if (KeepDamaged(name, path))
    return LogFailure(engine::LogLevel::Warning, path.view(), "ignoring the invalid save file", why,
                      "; a copy is kept as ", SavePath(name, ".corrupt").view());
  LogFailure(engine::LogLevel::Warning, path.view(), "ignoring the invalid save file", why);
}

// PATH's text, joined (see JoinLines): in BUFFER when the file fits (every record our writer makes
// does), else in SPILL. Absent, with a warning, when it cannot be read; a file that exists but
// cannot be read is held as well.
template <size_t N>
std::optional<std::string_view> ReadJoinedLines(std::string_view name, const SavePath& path, char (&buffer)[N],
                                                std::string& spill) {
  int error = 0;
  const int fd = OpenRegular(path.c_str(), error);
  if (fd < 0) {
    LogFailure(engine::LogLevel::Warning, path.view(), error == EINVAL ? "cannot read" : "cannot open", Reason(error));
    if (!IsMissing(error)) Hold(name, path.view());
    return std::nullopt;
  }
  char* text = buffer;
  size_t size = 0;
  error = ReadAll(fd, text, N, spill, size);
  ::close(fd);
  if (error == EFBIG) {
    Ignore(name, path, "too large for a save file");
    return std::nullopt;
  }
  if (error) {
    LogFailure(engine::LogLevel::Warning, path.view(), "cannot read", Reason(error));
    Hold(name, path.view());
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

// A text that lands in PATH whole or not at all: written to a new file beside it, which cannot be
// a planted link or a file someone else holds open, then renamed over it.
class AtomicWrite {
 public:
  AtomicWrite(const SavePath& path, const SavePath& temporary) : path_(path), temporary_(temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::open(temporary_.c_str(), kFlags, 0666);
    // A leftover of a crash, or something planted: unlink drops the name, never a link's target.
    if (fd_ < 0 && errno == EEXIST && ::unlink(temporary_.c_str()) == 0) fd_ = ::open(temporary_.c_str(), kFlags, 0666);
    if (fd_ < 0) error_ = errno;
    created_ = fd_ >= 0;
  }
  AtomicWrite(const AtomicWrite&) = delete;
  AtomicWrite& operator=(const AtomicWrite&) = delete;
  ~AtomicWrite() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !done_) ::unlink(temporary_.c_str());
  }

  void Append(std::string_view text) {
    for (size_t at = 0; at < text.size() && !error_;) {
      const ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) error_ = n < 0 ? errno : EIO;
      if (n > 0) at += size_t(n);
    }
  }

  // Returns 0 or the first failure's error; WHAT says which step failed.
  int Commit(std::string_view& what) {
    what = "cannot write";
    if (fd_ < 0) return error_;
    if (kSyncBeforeRename && !error_ && ::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && !error_) error_ = errno;
    fd_ = -1;
    if (error_) return error_;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
      what = "cannot replace";
      return error_ = errno;
    }
    done_ = true;
    return 0;
  }

 private:
  const SavePath& path_;
  const SavePath& temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool done_ = false;
};

// TEXT replaces the file at PATH whole or not at all; a failure is logged as an error and leaves
// the old file. Runs on the save writer's thread, or on the caller's when the text is not queued.
void WriteWhole(std::string_view pathText, std::string_view text) {
  const SavePath path(SavePath::Whole{pathText}), temporary(SavePath::Whole{pathText}, ".tmp");
  AtomicWrite file(path, temporary);
  file.Append(text);
  std::string_view what;
  if (const int error = file.Commit(what)) return LogFailure(engine::LogLevel::Error, path.view(), what, Reason(error));
  engine::Application::DataFolderChanged();  // the browser copies the folder to lasting storage
}

// Saves are written behind the frame: a coin pickup's frame then costs a copy, not the disk.
engine::WriteBehind& Writer() { return engine::Application::DataWriter(); }

void ReplaceFile(std::string_view name, std::string_view text) {
  if (SessionFiles::Held(name)) return;  // said once, when it was held
  const SavePath path(name);
  if (!Writer().Put(path.view(), text, WriteWhole)) WriteWhole(path.view(), text);
}

// NAME does not hold its record: its bytes go to "NAME.corrupt" before anything can replace it.
// False when they could not be kept there; NAME is then held.
bool KeepDamaged(std::string_view name, const SavePath& path) {
  SessionFiles::Entry* e = SessionFiles::Find(name, true);
  if (e && e->held) return false;
  const SavePath copy(name, ".corrupt");
  const SavePath temporary(name, ".corrupt", ".tmp");
  int error = 0;
  std::string_view what = "cannot copy to";
  FileIdentity identity;
  if (const int fd = OpenRegular(path.c_str(), error, &identity); fd >= 0) {
    if (e && e->copied == identity) return ::close(fd), true;
    AtomicWrite file(copy, temporary);
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      file.Append(std::string_view(chunk, size_t(n)));
    }
    ::close(fd);
    if (!error) error = file.Commit(what);
  }
  if (error) {
    LogFailure(engine::LogLevel::Warning, copy.view(), what, Reason(error));
    Hold(name, path.view());
    return false;
  }
  if (e) e->copied = identity;
  return true;
}

// Removes leftovers ending in SUFFIX whose names hold ".json", directly in the data folder.
void RemoveMatching(std::string_view suffix) {
  namespace fs = std::filesystem;
  const std::string& folder = engine::Application::persistentDataPath();
  std::error_code ec;
  std::vector<std::string> names;  // collected first: removing entries while listing may skip some
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    std::string name = it->path().filename().string();
    if (!it->is_directory(kindError) && name.find(".json") != std::string::npos && name.ends_with(suffix))
      names.push_back(std::move(name));
  }
  if (ec) LogFailure(engine::LogLevel::Warning, folder, "cannot list", ec.message().c_str());
  for (const std::string& name : names) LocalSave::DeleteFile(name);
}

}  // namespace

std::string LocalSave::PathOf(std::string_view FileName) { return std::string(SavePath(FileName).view()); }

template <class T>
bool LocalSave::Read(std::string_view FileName, T& record) {
  if (SessionFiles::Held(FileName)) return Reset(record), false;  // said once, when it was held
  const SavePath path(FileName);
  char buffer[engine::WriteBehind::kTextBytes];
  std::string spill;
  std::optional<std::string_view> text;
  if (size_t size = 0; Writer().PendingText(path.view(), buffer, size))
    text = std::string_view(buffer, JoinLines(buffer, size));  // written a moment ago, not yet on the disk
  else
    text = ReadJoinedLines(FileName, path, buffer, spill);
  if (!text) return Reset(record), false;
  // Read in place: a list keeps its room. The fast reader fills every field or says no.
  if (FastReader(*text).Read(record)) return true;
  Reset(record);  // the fast reader may have filled part of it
  try {
    Decode(ParseFirstValue(*text), record);
    return true;
  } catch (const std::exception& e) {
    Reset(record);
    Ignore(FileName, path, e.what());
    return false;
  }
}

template <class T>
std::optional<T> LocalSave::Get(std::string_view FileName) {
  T record{};
  if (!Read(FileName, record)) return std::nullopt;
  return record;
}

template <class T>
void LocalSave::Write(std::string_view FileName, const T& FileContents) {
  char buffer[4096];
  TextOut out(buffer, sizeof buffer);
  EncodeFast(out, FileContents);
  out.Put('\n');
  if (!out.full()) return ReplaceFile(FileName, out.text());
  ReplaceFile(FileName, Encode(FileContents).dump() + "\n");
}

void LocalSave::DeleteFile(std::string_view FileName) {
  const std::string path = PathOf(FileName);
  Writer().Forget(path);  // a queued text must not bring it back
  // unlink, unlike std::filesystem::remove, refuses to remove a folder of the same name.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    LogFailure(engine::LogLevel::Error, path, "cannot delete", std::strerror(errno));
}

void LocalSave::DeleteAll() {
  Flush();  // a file still queued is not listed yet
  RemoveMatching("");
}

void LocalSave::RemoveLeftovers() {
  Flush();  // the writer's own temporary files are not leftovers
  RemoveMatching(".tmp");
}

void LocalSave::Flush() { Writer().Flush(); }

#define SIREN_SAVED_TYPE(T)                                      \
  template bool LocalSave::Read<T>(std::string_view, T&);        \
  template std::optional<T> LocalSave::Get<T>(std::string_view); \
  template void LocalSave::Write<T>(std::string_view, const T&);
SIREN_SAVED_TYPE(Coin)
SIREN_SAVED_TYPE(Lead)
SIREN_SAVED_TYPE(LocalLevel)
SIREN_SAVED_TYPE(std::vector<LevelTerm>)
SIREN_SAVED_TYPE(RandomLevel)
SIREN_SAVED_TYPE(SaveSoundAndMusic)
SIREN_SAVED_TYPE(SaveCarID)
SIREN_SAVED_TYPE(Expression)
SIREN_SAVED_TYPE(Exhaust)
SIREN_SAVED_TYPE(std::vector<SaveItem>)
#undef SIREN_SAVED_TYPE

}  // namespace game
