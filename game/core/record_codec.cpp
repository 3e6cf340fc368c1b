#include "game/core/record_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/saved_records.h"


namespace game {
namespace {

using Json = nlohmann::ordered_json;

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
  } else if constexpr (std::is_same_v<T, SaveSettings>) {
    field("MusicVolume", r.MusicVolume);
    field("EffectsVolume", r.EffectsVolume);
    field("StickSize", r.StickSize);
    field("DeadZone", r.DeadZone);
    field("FixedStick", r.FixedStick);
    field("LeftHanded", r.LeftHanded);
    field("ReducedMotion", r.ReducedMotion);
    field("LargeText", r.LargeText);
    field("RelaxedChase", r.RelaxedChase);
  } else if constexpr (std::is_same_v<T, SaveCarID>) {
    field("CarID", r.CarID);
  } else if constexpr (std::is_same_v<T, Expression>) {
    field("expression", r.expression);
  } else if constexpr (std::is_same_v<T, Exhaust>) {
    field("exhaust", r.exhaust);
  } else if constexpr (std::is_same_v<T, CareerBests>) {
    field("HighestLevel", r.HighestLevel);
    field("LongestRun", r.LongestRun);
    field("MostCoins", r.MostCoins);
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

// Drops a leading UTF-8 byte-order mark and every line break, in place; returns the new size.
size_t JoinLines(char* text, size_t size) {
  size_t from = std::string_view(text, size).starts_with("\xEF\xBB\xBF") ? 3 : 0;
  size_t to = 0;
  for (; from < size; ++from)
    if (text[from] != '\n' && text[from] != '\r') text[to++] = text[from];
  return to;
}

// The first JSON value of TEXT; what follows it is ignored.
Json ParseFirstValue(std::string_view text) {
  std::istringstream in{std::string(text)};
  Json json;
  in >> json;
  return json;
}

}  // namespace

template <class T>
std::string_view EncodeRecord(const T& record, char (&out)[kRecordTextBytes], std::string& spill) {
  TextOut text(out, sizeof out);
  EncodeFast(text, record);
  text.Put('\n');
  if (!text.full()) return text.text();
  spill = Encode(record).dump() + "\n";
  return spill;
}

template <class T>
bool DecodeRecord(std::string_view text, T& record, std::string& why) {
  // Joined in a copy: TEXT is the store's.
  char fixed[kRecordTextBytes];
  std::string spill;
  char* joined = text.size() <= sizeof fixed ? fixed : (spill.assign(text), spill.data());
  std::copy(text.begin(), text.end(), joined);
  const std::string_view json(joined, JoinLines(joined, text.size()));
  // Read in place: a list keeps its room. The fast reader fills every field or says no.
  if (FastReader(json).Read(record)) return true;
  Reset(record);  // the fast reader may have filled part of it
  try {
    Decode(ParseFirstValue(json), record);
    return true;
  } catch (const std::exception& e) {
    Reset(record);
    why = e.what();
    return false;
  }
}

#define SIREN_SAVED_TYPE(T)                                                                          \
  template std::string_view EncodeRecord<T>(const T&, char (&)[kRecordTextBytes], std::string&); \
  template bool DecodeRecord<T>(std::string_view, T&, std::string&);
SIREN_FOR_EACH_SAVED_RECORD(SIREN_SAVED_TYPE)
#undef SIREN_SAVED_TYPE

}  // namespace game
