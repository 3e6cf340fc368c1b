#include "engine/input/replay_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/file_store.h"
#include "engine/core/regular_file.h"

namespace engine {
namespace {

// The bits of one value as another type of the same size (std::bit_cast, which the browser
// build's library lacks).
template <typename To, typename From>
To BitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

constexpr char kMagic[8] = {'S', 'D', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kMaxSaves = 256;
constexpr size_t kMaxText = 256;  // build id, language, save names
constexpr double kMaxFrameSeconds = 1.0;
constexpr float kLastMenuKey = 7;  // MenuKey::Cancel; the keys are the menu focus's eight
constexpr uint64_t kMaxFrames = 10'000'000;  // two days at 60 frames a second: a replay always ends

// FNV-1a over the file but its last eight bytes, which hold it: a flipped bit is seen.
uint64_t Checksum(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

class Writer {
 public:
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(char(v | 0x80));
      v >>= 7;
    }
    out_.push_back(char(v));
  }
  void Byte(uint8_t b) { out_.push_back(char(b)); }
  void Text(std::string_view s) {
    Varint(s.size());
    out_.append(s);
  }
  void Fixed64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(char(v >> (8 * i)));
  }
  void Raw(const char* p, size_t n) { out_.append(p, n); }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= in_.size()) return false;
      uint8_t b = uint8_t(in_[at_++]);
      v |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return shift < 63 || b <= 1;
    }
    return false;
  }
  bool Byte(uint8_t& b) {
    if (at_ >= in_.size()) return false;
    b = uint8_t(in_[at_++]);
    return true;
  }
  bool Text(std::string& s, size_t max) {
    uint64_t n = 0;
    if (!Varint(n) || n > max || n > left()) return false;
    s.assign(in_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool Fixed64(uint64_t& v) {
    if (left() < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(in_[at_ + i])) << (8 * i);
    at_ += 8;
    return true;
  }
  bool Skip(size_t n) {
    if (left() < n) return false;
    at_ += n;
    return true;
  }
  size_t left() const { return in_.size() - at_; }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
int64_t UnZigZag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

// An input in one byte: kind (2 bits), moment, flag, code (2 bits), finger 0 or not.
constexpr uint8_t kFingerGiven = 0x40;

uint8_t Pack(const TapedInput& in) {
  return uint8_t(uint8_t(in.kind) | uint8_t(in.moment) << 2 | uint8_t(in.flag) << 3 | (in.code & 3) << 4 |
                 (in.pointer != 0 ? kFingerGiven : 0));
}

// Float bits as integers in the floats' own order, so near values are near numbers; -0 stays -0.
int64_t Ordered(float f) {
  uint32_t u = BitsAs<uint32_t>(f);
  return (u & 0x80000000u) ? -1 - int64_t(u & 0x7fffffffu) : int64_t(u);
}
bool FromOrdered(int64_t o, float& f) {
  if (o < -(int64_t(1) << 31) || o > INT32_MAX) return false;
  f = BitsAs<float>(o >= 0 ? uint32_t(o) : uint32_t(-1 - o) | 0x80000000u);
  return true;
}

// A value as its miss from where the kind's last two put it: a finger dragged along, or a stick
// held still, costs a byte or two a coordinate instead of four.
struct Predictor {
  int64_t last[4][2] = {}, before[4][2] = {};
  int64_t Guess(int kind, int axis) const { return 2 * last[kind][axis] - before[kind][axis]; }
  void Saw(int kind, int axis, int64_t o) {
    before[kind][axis] = last[kind][axis];
    last[kind][axis] = o;
  }
};

// An input like the one before it, one frame on, is one byte and its values.
constexpr uint8_t kRepeat = 0x80;

bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool CutShort(std::string& error) {
  error = "its input list is cut short";
  return false;
}

bool ReadInputs(Reader& r, InputTape& tape, std::string& error) {
  uint64_t count = 0;
  if (!r.Varint(count) || count > r.left() / 3) {
    error = "its input list is cut short";
    return false;
  }
  tape.inputs.resize(size_t(count));
  Predictor guess;
  const TapedInput* previous = nullptr;
  for (TapedInput& in : tape.inputs) {
    uint8_t packed = 0;
    if (!r.Byte(packed)) return CutShort(error);
    if (packed == kRepeat && previous) {
      in = *previous;
      ++in.frame;
      if (in.frame == 0) return CutShort(error);
    } else {
      uint64_t delta = 0;
      if (!r.Varint(delta)) return CutShort(error);
      const uint8_t kind = packed & 3, code = (packed >> 4) & 3;
      const uint64_t frame = (previous ? previous->frame : 0) + delta;
      if (kind > uint8_t(InputKind::MenuKey) || code > 2 || (packed & kRepeat) || frame > UINT32_MAX) {
        error = "it holds an input of no known kind";
        return false;
      }
      in.frame = uint32_t(frame);
      in.kind = InputKind(kind);
      in.moment = InputMoment((packed >> 2) & 1);
      in.flag = (packed >> 3) & 1;
      in.code = code;
      in.pointer = 0;
      if (packed & kFingerGiven) {
        uint64_t finger = 0;
        if (!r.Varint(finger)) return CutShort(error);
        const int64_t id = UnZigZag(finger);
        if (id == 0 || id < INT32_MIN || id > INT32_MAX) {
          error = "it holds an input of no known finger";
          return false;
        }
        in.pointer = int32_t(id);
      }
    }
    const int k = int(in.kind);
    uint64_t dx = 0, dy = 0;
    if (!r.Varint(dx) || !r.Varint(dy)) return CutShort(error);
    // Wraps rather than overflows on hostile residuals; the range check below refuses those.
    const int64_t x = int64_t(uint64_t(guess.Guess(k, 0)) + uint64_t(UnZigZag(dx)));
    const int64_t y = int64_t(uint64_t(guess.Guess(k, 1)) + uint64_t(UnZigZag(dy)));
    if (!FromOrdered(x, in.value.x) || !FromOrdered(y, in.value.y) || !std::isfinite(in.value.x) ||
        !std::isfinite(in.value.y)) {
      error = "it holds an input at no real point";
      return false;
    }
    if (in.kind == InputKind::MenuKey && !(in.value.x >= 0 && in.value.x <= kLastMenuKey &&
                                           in.value.x == std::floor(in.value.x) && in.value.y == 0)) {
      error = "it holds a menu key no keyboard has";
      return false;
    }
    guess.Saw(k, 0, x);
    guess.Saw(k, 1, y);
    previous = &in;
  }
  return true;
}

bool ReadFrameTimes(Reader& r, InputTape& tape, std::string& error) {
  uint64_t runs = 0;
  if (!r.Varint(runs) || runs > r.left() / 9) {
    error = "its frame times are cut short";
    return false;
  }
  tape.frameTimes.resize(size_t(runs));
  for (FrameTimeRun& run : tape.frameTimes) {
    uint64_t count = 0, bits = 0;
    if (!r.Varint(count) || !r.Fixed64(bits)) {
      error = "its frame times are cut short";
      return false;
    }
    run.count = uint32_t(count);
    run.seconds = BitsAs<double>(bits);
    if (count == 0 || count > UINT32_MAX || !(run.seconds >= 0 && run.seconds <= kMaxFrameSeconds)) {
      error = "it holds a frame time no frame can have";
      return false;
    }
  }
  uint64_t frames = tape.frameCount();
  if (frames > kMaxFrames) {
    error = "it holds more frames than any session plays";
    return false;
  }
  for (const TapedInput& in : tape.inputs)
    if (in.frame > frames) {
      error = "it holds an input after its last frame";
      return false;
    }
  return true;
}

}  // namespace

std::string EncodeReplay(const Replay& replay) {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.Varint(Replay::kFormatVersion);
  w.Varint(replay.simulationVersion);
  w.Text(replay.buildId);
  w.Varint(replay.seed);
  w.Byte(uint8_t(replay.bot) | uint8_t(replay.daily) << 1);
  w.Text(replay.language);
  w.Varint(uint64_t(std::max(replay.screenWidth, 0)));
  w.Varint(uint64_t(std::max(replay.screenHeight, 0)));
  w.Varint(replay.saves.size());
  for (const SavedFile& save : replay.saves) {
    w.Text(save.name);
    w.Text(save.bytes);
  }
  w.Varint(replay.tape.inputs.size());
  Predictor guess;
  const TapedInput* previous = nullptr;
  for (const TapedInput& in : replay.tape.inputs) {
    const uint8_t packed = Pack(in);
    if (previous && Pack(*previous) == packed && previous->pointer == in.pointer && in.frame == previous->frame + 1) {
      w.Byte(kRepeat);
    } else {
      w.Byte(packed);
      w.Varint(in.frame - (previous ? previous->frame : 0));
      if (in.pointer != 0) w.Varint(ZigZag(in.pointer));
    }
    const int k = int(in.kind);
    const int64_t x = Ordered(in.value.x), y = Ordered(in.value.y);
    w.Varint(ZigZag(x - guess.Guess(k, 0)));
    w.Varint(ZigZag(y - guess.Guess(k, 1)));
    guess.Saw(k, 0, x);
    guess.Saw(k, 1, y);
    previous = &in;
  }
  w.Varint(replay.tape.frameTimes.size());
  for (const FrameTimeRun& run : replay.tape.frameTimes) {
    w.Varint(run.count);
    w.Fixed64(BitsAs<uint64_t>(run.seconds));
  }
  w.Fixed64(Checksum(w.bytes()));
  return std::move(w.bytes());
}

namespace {

bool DecodeInto(std::string_view bytes, uint32_t simulationVersion, Replay& out, std::string& error) {
  if (bytes.size() > Replay::kMaxFileBytes) {
    error = "it is too large to be a replay";
    return false;
  }
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a siren-dash replay";
    return false;
  }
  Reader r(bytes.substr(sizeof kMagic));
  uint64_t format = 0, simulation = 0;
  if (!r.Varint(format)) {
    error = "it is cut short";
    return false;
  }
  if (format != Replay::kFormatVersion) {
    error = "it is of replay format " + std::to_string(format) + ", this build reads format " +
            std::to_string(Replay::kFormatVersion);
    return false;
  }
  if (bytes.size() < sizeof kMagic + 8) {
    error = "it is cut short";
    return false;
  }
  uint64_t stored = 0;
  Reader tail(bytes.substr(bytes.size() - 8));
  tail.Fixed64(stored);
  if (stored != Checksum(bytes.substr(0, bytes.size() - 8))) {
    error = "it is damaged or cut short (its checksum does not match)";
    return false;
  }
  Reader body(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - 8));
  body.Varint(format);
  if (!body.Varint(simulation) || simulation > UINT32_MAX) {
    error = "it is cut short";
    return false;
  }
  if (simulation != simulationVersion) {
    error = "it was played by simulation version " + std::to_string(simulation) + ", this build plays version " +
            std::to_string(simulationVersion) + ", so it would not play the same";
    return false;
  }
  out.simulationVersion = uint32_t(simulation);
  uint64_t w = 0, h = 0, saves = 0;
  uint8_t flags = 0;
  if (!body.Text(out.buildId, kMaxText) || !body.Varint(out.seed) || !body.Byte(flags) ||
      !body.Text(out.language, kMaxText) || !body.Varint(w) || !body.Varint(h) || !body.Varint(saves)) {
    error = "its header is cut short";
    return false;
  }
  if (flags > 3 || w > 16384 || h > 16384) {
    error = "its header holds values no session has";
    return false;
  }
  out.bot = flags & 1;
  out.daily = flags & 2;
  out.screenWidth = int(w);
  out.screenHeight = int(h);
  if (saves > kMaxSaves) {
    error = "it holds more saves than a data folder has";
    return false;
  }
  out.saves.resize(size_t(saves));
  for (SavedFile& save : out.saves) {
    if (!body.Text(save.name, kMaxText) || !body.Text(save.bytes, Replay::kMaxFileBytes)) {
      error = "its saves are cut short";
      return false;
    }
    if (!PlainName(save.name)) {
      error = "it holds a save whose name is not a plain file name";
      return false;
    }
  }
  if (!ReadInputs(body, out.tape, error) || !ReadFrameTimes(body, out.tape, error)) return false;
  if (body.left() != 0) {
    error = "it holds bytes after its end";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeReplay(std::string_view bytes, uint32_t simulationVersion, Replay& out, std::string& error) {
  error.clear();
  Replay read;
  const bool ok = DecodeInto(bytes, simulationVersion, read, error);
  out = ok ? std::move(read) : Replay{};
  return ok;
}

bool ReadReplayFile(const std::string& path, uint32_t simulationVersion, Replay& out, std::string& error) {
  std::string bytes;
  FileReadResult read = ReadRegularFile(path, bytes, Replay::kMaxFileBytes);
  if (!read) {
    error = path + ": " + read.Reason();
    return false;
  }
  if (!DecodeReplay(bytes, simulationVersion, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  return WriteWholeFile(path, EncodeReplay(replay), error);
}

std::vector<SavedFile> SnapshotSaves(const std::string& folder) {
  std::vector<SavedFile> saves;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == FileStore::kLockName || name.rfind("siren-dash.log", 0) == 0) continue;
    if (!entry.is_regular_file(ec) || saves.size() >= kMaxSaves || name.size() > kMaxText) continue;
    SavedFile save{name, {}};
    if (ReadRegularFile(entry.path().string(), save.bytes, Replay::kMaxFileBytes)) saves.push_back(std::move(save));
  }
  std::sort(saves.begin(), saves.end(), [](const SavedFile& a, const SavedFile& b) { return a.name < b.name; });
  return saves;
}

}  // namespace engine
