/*
 * Turns a recorded session into bytes and back. Encoding writes a byte-aligned header and the
 * saves, then the inputs and frame times as one length-prefixed bit stream, and ends with a
 * checksum of everything before it. Decoding checks the size, magic, format, checksum and
 * simulation version, in that order, before it reads the session itself. Writer and reader step
 * the same predictor, Rice widths and frame-time mean through the stream, so a change to what one
 * side codes or remembers must be made on the other too, along with the format version.
 */
#include "engine/input/replay_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/file_store.h"
#include "engine/core/fnv1a.h"
#include "engine/core/regular_file.h"
#include "engine/core/whole_file_write.h"
#include "engine/input/tape_bits.h"

namespace engine {
namespace {

// The bits of one value as another type of the same size (std::bit_cast, which the browser
// build's library lacks).
template <typename To, typename From>
To BitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes avoids the undefined behaviour of reading an object through a pointer to
  // another type.
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

constexpr char kMagic[8] = {'S', 'D', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kMaxSaves = 256;
constexpr size_t kMaxText = 256;  // build id, language, save names
// A page hidden for a while, or a window held still while it was dragged, gets its next frame after
// as long a gap: the game clamps what it makes of it, and the tape keeps it as it was.
constexpr double kMaxFrameSeconds = 86'400;
// The same day as kMaxFrameSeconds, in microseconds: 86'400 × 1'000'000. Change the two together.
constexpr int64_t kMaxFrameMicros = 86'400'000'000;
constexpr float kLastMenuKey = 7;  // MenuKey::Cancel; the keys are the menu focus's eight
constexpr float kMaxScreenSide = 16384;
constexpr uint64_t kMaxFrames = 10'000'000;  // two days at 60 frames a second: a replay always ends

// FNV-1a over the file but its last eight bytes, which hold it: a flipped bit is seen.
uint64_t Checksum(std::string_view bytes) {
  return engine::Fnv1a(bytes);
}

class Writer {
 public:
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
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
  template <typename T>
  void Fixed(T v) {
    // Lowest byte first by shifting, so the bytes are the same whatever the machine's own byte
    // order.
    for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(char(v >> (8 * i)));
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
      // The tenth byte sits at shift 63, where only one bit of the value is left: anything above 1
      // there would be lost, so it is refused.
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
    // The length is checked against what is left before it is used, so a false length neither
    // reads past the end nor allocates for bytes that are not there.
    if (!Varint(n) || n > max || n > left()) return false;
    s.assign(in_.substr(at_, n));
    at_ += n;
    return true;
  }
  // Little-endian, as wide as V.
  template <typename T>
  bool Fixed(T& v) {
    if (left() < sizeof(T)) return false;
    v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= T(uint8_t(in_[at_ + i])) << (8 * i);
    at_ += sizeof(T);
    return true;
  }
  bool Skip(size_t n) {
    if (left() < n) return false;
    at_ += n;
    return true;
  }
  // Every step forward is checked first, so at_ never passes the end and this cannot wrap.
  size_t left() const { return in_.size() - at_; }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

// An input's head in one byte: kind (3 bits), moment, flag, code (2 bits), finger 0 or not.
constexpr uint8_t kFingerGiven = 0x80;
// Must follow the last InputKind. The head byte has three bits for the kind, so there is room for
// eight at most.
constexpr int kKinds = int(InputKind::Screen) + 1;

// A code has to be 0 to 2, as only two bits are kept and the reader refuses 3. A pointer input of
// finger 0 during play with code 1 packs to 8 + 32 = 40.
uint8_t Pack(const TapedInput& in) {
  return uint8_t(uint8_t(in.kind) | uint8_t(in.moment) << 3 | uint8_t(in.flag) << 4 | (in.code & 3) << 5 |
                 (in.pointer != 0 ? kFingerGiven : 0));
}

// Float bits as integers in the floats' own order, so near values are near numbers; -0 stays -0.
int64_t Ordered(float f) {
  uint32_t u = BitsAs<uint32_t>(f);
  // Negative floats count down from -1 as they grow in size: 0 gives 0, -0 gives -1, and the
  // smallest step below -0 gives -2.
  return (u & 0x80000000u) ? -1 - int64_t(u & 0x7fffffffu) : int64_t(u);
}
bool FromOrdered(int64_t o, float& f) {
  // Exactly the range Ordered can give, -2^31 to 2^31 - 1. Infinities and NaNs lie inside it, so
  // the caller still has to test for them.
  if (o < -(int64_t(1) << 31) || o > INT32_MAX) return false;
  f = BitsAs<float>(o >= 0 ? uint32_t(o) : uint32_t(-1 - o) | 0x80000000u);
  return true;
}

// Where each kind's next value should be: its last three values carried on along their curve (a
// finger's drag bends smoothly). A value as the last one is a bit; anything else is its miss
// from the guess, which stays small on a smooth path.
struct Predictor {
  // By kind, then axis, newest first. It starts as zeros, so a kind's first value of (0, 0)
  // already counts as the same as the last.
  int64_t seen[kKinds][2][3] = {};
  RiceWidth width[kKinds][2];
  bool Same(int kind, int64_t x, int64_t y) const { return seen[kind][0][0] == x && seen[kind][1][0] == y; }
  // Carries the last change, and the change in that change, one step on. After 5, 7, 10 the steps
  // were 2 and 3, so the guess is 3 × 10 - 3 × 7 + 5 = 14.
  int64_t Guess(int kind, int axis) const {
    const int64_t* h = seen[kind][axis];
    // Wraps rather than overflows on hostile values; the reader's range check refuses those.
    return int64_t(3 * uint64_t(h[0]) - 3 * uint64_t(h[1]) + uint64_t(h[2]));
  }
  void Saw(int kind, int axis, int64_t o) {
    int64_t* h = seen[kind][axis];
    h[2] = h[1];
    h[1] = h[0];
    h[0] = o;
  }
};

// Save names are joined to a folder to make a path, so a name may not lead out of it. A NUL would
// end the path early once it is passed on as a C string.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool CutShort(std::string& error) {
  error = "its input list is cut short";
  return false;
}

void WriteInputs(BitWriter& w, const std::vector<TapedInput>& inputs) {
  w.Long(inputs.size());
  Predictor guess;
  const TapedInput* previous = nullptr;
  for (const TapedInput& in : inputs) {
    const uint8_t packed = Pack(in);
    // An input like the one before it, one frame on, is a bit and its values.
    const bool repeat =
        previous && Pack(*previous) == packed && previous->pointer == in.pointer && in.frame == previous->frame + 1;
    w.Bit(repeat);
    if (!repeat) {
      w.Bits(packed, 8);
      // Frames must not go backwards. The difference is an unsigned 32-bit one, so frame 4 after
      // frame 5 gives 4294967295, and the reader refuses the sum as beyond any frame.
      w.Long(in.frame - (previous ? previous->frame : 0));
      // The head byte already tells whether a finger id follows; finger 0 costs nothing more.
      if (in.pointer != 0) w.Long(ZigZag(in.pointer));
    }
    const int k = int(in.kind);
    const int64_t x = Ordered(in.value.x), y = Ordered(in.value.y);
    const bool same = guess.Same(k, x, y);
    w.Bit(same);
    if (!same) {
      // Unsigned subtraction here is undone by the reader's unsigned addition, so the exact bits
      // come back however far off the guess was.
      w.Rice(ZigZag(int64_t(uint64_t(x) - uint64_t(guess.Guess(k, 0)))), guess.width[k][0]);
      w.Rice(ZigZag(int64_t(uint64_t(y) - uint64_t(guess.Guess(k, 1)))), guess.width[k][1]);
      // Only a changed value enters the history. Pointers held still therefore do not flatten the
      // curve, and the reader must skip the same ones to keep its guesses equal.
      guess.Saw(k, 0, x);
      guess.Saw(k, 1, y);
    }
    // Only a Screen input carries its insets, as four raw floats of 32 bits; for the other kinds
    // they are not stored and read back as zeros.
    if (in.kind == InputKind::Screen)
      for (float f : {in.insets.left, in.insets.right, in.insets.top, in.insets.bottom}) w.Bits(BitsAs<uint32_t>(f), 32);
    previous = &in;
  }
}

bool ReadInputs(BitReader& r, InputTape& tape, std::string& error) {
  uint64_t count = 0;
  // Each input takes two bits at the least.
  if (!r.Long(count) || count > r.bitsLeft() / 2) return CutShort(error);
  // The count is already bounded by the bits left, so memory stays in proportion to the file.
  // Sizing the list once also keeps the previous pointer valid through the loop.
  tape.inputs.resize(size_t(count));
  Predictor guess;
  const TapedInput* previous = nullptr;
  for (TapedInput& in : tape.inputs) {
    bool repeat = false;
    if (!r.Bit(repeat)) return CutShort(error);
    if (repeat) {
      // The first input has nothing to repeat, so it must come with a full head.
      if (!previous) {
        error = "it holds an input of no known kind";
        return false;
      }
      in = *previous;
      // The repeat bit does not cover the insets: a Screen input reads its own further down.
      in.insets = {};
      ++in.frame;
      // Frame 4294967295 has no next one; the increment wraps to 0 and is caught here.
      if (in.frame == 0) return CutShort(error);
    } else {
      uint64_t packed = 0, delta = 0;
      if (!r.Bits(packed, 8) || !r.Long(delta)) return CutShort(error);
      const uint8_t kind = packed & 7, code = (packed >> 5) & 3;
      const uint64_t frame = (previous ? previous->frame : 0) + delta;
      // The delta is tested as well as the frame, because a huge delta could wrap the 64-bit sum
      // back to a small frame that looks possible.
      if (kind >= kKinds || code > 2 || delta > UINT32_MAX || frame > UINT32_MAX) {
        error = "it holds an input of no known kind";
        return false;
      }
      in.frame = uint32_t(frame);
      in.kind = InputKind(kind);
      in.moment = InputMoment((packed >> 3) & 1);
      in.flag = (packed >> 4) & 1;
      in.code = code;
      in.pointer = 0;
      if (packed & kFingerGiven) {
        uint64_t finger = 0;
        if (!r.Long(finger)) return CutShort(error);
        const int64_t id = UnZigZag(finger);
        // Finger 0 is written by leaving the flag bit clear, so an explicit 0 is refused, as is an
        // id that does not fit the 32-bit field.
        if (id == 0 || id < INT32_MIN || id > INT32_MAX) {
          error = "it holds an input of no known finger";
          return false;
        }
        in.pointer = int32_t(id);
      }
    }
    const int k = int(in.kind);
    bool same = false;
    if (!r.Bit(same)) return CutShort(error);
    bool real = true;
    if (same) {
      // The history is left alone here, just as the writer leaves it for an unchanged value.
      real = FromOrdered(guess.seen[k][0][0], in.value.x) && FromOrdered(guess.seen[k][1][0], in.value.y);
    } else {
      uint64_t missX = 0, missY = 0;
      if (!r.Rice(missX, guess.width[k][0]) || !r.Rice(missY, guess.width[k][1])) return CutShort(error);
      const int64_t x = int64_t(uint64_t(guess.Guess(k, 0)) + uint64_t(UnZigZag(missX)));
      const int64_t y = int64_t(uint64_t(guess.Guess(k, 1)) + uint64_t(UnZigZag(missY)));
      real = FromOrdered(x, in.value.x) && FromOrdered(y, in.value.y);
      guess.Saw(k, 0, x);
      guess.Saw(k, 1, y);
    }
    // Any 32-bit pattern comes through FromOrdered, infinity and NaN among them, so being finite
    // is a check of its own.
    if (!real || !std::isfinite(in.value.x) || !std::isfinite(in.value.y)) {
      error = "it holds an input at no real point";
      return false;
    }
    // The key is a whole number carried in x: 7 passes, while 7.5, 8 or a y other than 0 does not.
    if (in.kind == InputKind::MenuKey && !(in.value.x >= 0 && in.value.x <= kLastMenuKey &&
                                           in.value.x == std::floor(in.value.x) && in.value.y == 0)) {
      error = "it holds a menu key no keyboard has";
      return false;
    }
    if (in.kind == InputKind::Screen) {
      float* sides[] = {&in.insets.left, &in.insets.right, &in.insets.top, &in.insets.bottom};
      for (float* side : sides) {
        uint64_t bits = 0;
        if (!r.Bits(bits, 32)) return CutShort(error);
        *side = BitsAs<float>(uint32_t(bits));
        if (!std::isfinite(*side)) {
          error = "it holds a screen change no screen has";
          return false;
        }
      }
      // Both sides must be whole pixel counts from 1 to 16384.
      if (!(in.value.x >= 1 && in.value.x <= kMaxScreenSide && in.value.y >= 1 && in.value.y <= kMaxScreenSide &&
            in.value.x == std::floor(in.value.x) && in.value.y == std::floor(in.value.y))) {
        error = "it holds a screen change no screen has";
        return false;
      }
    }
    previous = &in;
  }
  return true;
}

// Frame times: runs of a count and a time. A time of whole microseconds (what windows and pages
// give) is its miss from the recent frames' mean, which a display's rate holds near; any other
// (the headless clock's 1/60 s) goes whole.
struct FrameBase {
  // Starts at 1/60 s and moves a sixteenth of the way to each new run's time: 33'333 after 16'667
  // gives 16'667 + 16'666 / 16 = 17'708. It always stays between the old mean and the new time.
  int64_t micros = 16'667;
  void Saw(int64_t t) { micros += (t - micros) / 16; }
};
void WriteFrameTimes(BitWriter& w, const std::vector<FrameTimeRun>& runs) {
  w.Long(runs.size());
  RiceWidth counts, steps;
  FrameBase base;
  for (const FrameTimeRun& run : runs) {
    // A run has at least one frame, so the count is stored less one. An empty run would wrap to
    // 4294967295, which the reader refuses.
    w.Rice(run.count - 1, counts);
    const double whole = std::round(run.seconds * 1e6);
    // The short form is taken only if it gives back the very same double. 0.016667 does; 1/60
    // rounds to 16'667 too, but 0.016667 is not 1/60, so it goes as 64 raw bits.
    const bool inMicros = whole >= 0 && whole <= double(kMaxFrameMicros) && whole / 1e6 == run.seconds;
    w.Bit(inMicros);
    if (inMicros) {
      w.Rice(ZigZag(int64_t(whole) - base.micros), steps);
      // The mean moves on only for times in the short form, and once a run however many frames the
      // run has; the reader does the same.
      base.Saw(int64_t(whole));
    } else {
      w.Bits(BitsAs<uint64_t>(run.seconds), 64);
    }
  }
}

bool ReadFrameTimes(BitReader& r, InputTape& tape, std::string& error) {
  uint64_t runs = 0;
  // Each run takes three bits at the least.
  if (!r.Long(runs) || runs > r.bitsLeft() / 3) {
    error = "its frame times are cut short";
    return false;
  }
  tape.frameTimes.resize(size_t(runs));
  RiceWidth counts, steps;
  FrameBase base;
  for (FrameTimeRun& run : tape.frameTimes) {
    uint64_t count = 0;
    bool inMicros = false;
    if (!r.Rice(count, counts) || !r.Bit(inMicros)) {
      error = "its frame times are cut short";
      return false;
    }
    // One is added to the count below, and the result has to fit 32 bits.
    bool possible = count < UINT32_MAX;
    if (inMicros) {
      uint64_t step = 0;
      if (!r.Rice(step, steps)) {
        error = "its frame times are cut short";
        return false;
      }
      // The base stays within the frame times a frame can have, so this neither overflows nor
      // lets one through that it cannot have.
      const int64_t miss = UnZigZag(step);
      // The miss is bounded before it is added, and -1 stands for an impossible time, which the
      // next line turns down.
      const int64_t micros = miss >= -kMaxFrameMicros && miss <= kMaxFrameMicros ? base.micros + miss : -1;
      possible = possible && micros >= 0 && micros <= kMaxFrameMicros;
      if (possible) base.Saw(micros);
      run.seconds = double(micros) / 1e6;
    } else {
      uint64_t bits = 0;
      if (!r.Bits(bits, 64)) {
        error = "its frame times are cut short";
        return false;
      }
      run.seconds = BitsAs<double>(bits);
      // A whole-microsecond time has the short form only.
      possible = possible && std::round(run.seconds * 1e6) / 1e6 != run.seconds;
    }
    run.count = uint32_t(count + 1);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!possible || !(run.seconds >= 0 && run.seconds <= kMaxFrameSeconds)) {
      error = "it holds a frame time no frame can have";
      return false;
    }
  }
  uint64_t frames = tape.frameCount();
  if (frames > kMaxFrames) {
    error = "it holds more frames than any session plays";
    return false;
  }
  // Needs the inputs already read, so ReadInputs has to run first. The frame equal to the count is
  // let through: on a tape of 100 frames an input at frame 100 passes and one at 101 does not.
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
  // One bit a flag: a bot's session in the browser gives 1 + 4 = 5. The reader refuses anything
  // above 7, so a new flag needs that limit raised.
  w.Byte(uint8_t(replay.bot) | uint8_t(replay.daily) << 1 | uint8_t(replay.webAssembly) << 2);
  w.Text(replay.language);
  // A negative size would turn into a huge unsigned number, so it is written as 0.
  w.Varint(uint64_t(std::max(replay.screenWidth, 0)));
  w.Varint(uint64_t(std::max(replay.screenHeight, 0)));
  const ScreenInsets& in = replay.screenInsets;
  for (float f : {in.left, in.right, in.top, in.bottom}) w.Fixed(BitsAs<uint32_t>(f));
  w.Varint(replay.saves.size());
  for (const SavedFile& save : replay.saves) {
    w.Text(save.name);
    w.Text(save.bytes);
  }
  BitWriter tape;
  WriteInputs(tape, replay.tape.inputs);
  WriteFrameTimes(tape, replay.tape.frameTimes);
  w.Text(tape.bytes());
  // The checksum is worked out before Fixed appends it, so it covers every byte ahead of itself.
  w.Fixed(Checksum(w.bytes()));
  // bytes() returns a reference, so without the move the whole file would be copied.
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
  // Tested before the checksum, so a file of another format is reported as that and not as
  // damaged.
  if (format != Replay::kFormatVersion) {
    error = "it is of replay format " + std::to_string(format) + ", this build reads format " +
            std::to_string(Replay::kFormatVersion) +
            (format < Replay::kFormatVersion ? " only (the older format is not read any more)" : "");
    return false;
  }
  // Room for the magic and the checksum; the subtractions of 8 below would wrap on a shorter file.
  if (bytes.size() < sizeof kMagic + 8) {
    error = "it is cut short";
    return false;
  }
  uint64_t stored = 0;
  Reader tail(bytes.substr(bytes.size() - 8));
  tail.Fixed(stored);
  if (stored != Checksum(bytes.substr(0, bytes.size() - 8))) {
    error = "it is damaged or cut short (its checksum does not match)";
    return false;
  }
  Reader body(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - 8));
  // Only steps over the format, which was checked above.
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
      !body.Text(out.language, kMaxText) || !body.Varint(w) || !body.Varint(h)) {
    error = "its header is cut short";
    return false;
  }
  float* sides[] = {&out.screenInsets.left, &out.screenInsets.right, &out.screenInsets.top, &out.screenInsets.bottom};
  for (float* side : sides) {
    uint32_t bits = 0;
    if (!body.Fixed(bits)) {
      error = "its header is cut short";
      return false;
    }
    *side = BitsAs<float>(bits);
    // Marks the header as impossible; the test for flags above 7 further down then refuses it.
    if (!std::isfinite(*side)) flags = 0xff;
  }
  if (!body.Varint(saves)) {
    error = "its header is cut short";
    return false;
  }
  // Once this has passed, the sizes fit an int.
  if (flags > 7 || w > kMaxScreenSide || h > kMaxScreenSide) {
    error = "its header holds values no session has";
    return false;
  }
  out.bot = flags & 1;
  out.daily = flags & 2;
  out.webAssembly = flags & 4;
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
    // PlantSaves joins these names to a folder unchecked and relies on this test.
    if (!PlainName(save.name)) {
      error = "it holds a save whose name is not a plain file name";
      return false;
    }
  }
  std::string packed;
  if (!body.Text(packed, Replay::kMaxFileBytes)) {
    error = "its input list is cut short";
    return false;
  }
  BitReader tape(packed);
  if (!ReadInputs(tape, out.tape, error) || !ReadFrameTimes(tape, out.tape, error)) return false;
  // Both the bit stream and the body around it must be used up exactly, so nothing can ride along
  // unread.
  if (!tape.AtEnd() || body.left() != 0) {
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
  // Decoding fills a local replay, so the caller gets either a complete one or an empty one, never
  // the half read before an error.
  out = ok ? std::move(read) : Replay{};
  return ok;
}

// If the file cannot be read, OUT is left as it was; if it cannot be decoded, OUT is emptied.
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
  // With the error code given, a folder that cannot be opened yields no entries and so an empty
  // list, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The log is matched by the start of its name, so siren-dash.log.1 is left out as well.
    if (name == FileStore::kLockName || name.rfind("siren-dash.log", 0) == 0 || FileStore::IsPrivate(name)) continue;
    // The same limits the reader sets on the number of saves and their names, so what is recorded
    // here is not refused for them later.
    if (!entry.is_regular_file(ec) || saves.size() >= kMaxSaves || name.size() > kMaxText) continue;
    SavedFile save{name, {}};
    // A save that cannot be read, or is over the size limit, is left out without an error.
    if (ReadRegularFile(entry.path().string(), save.bytes, Replay::kMaxFileBytes)) saves.push_back(std::move(save));
  }
  // Directory order is unspecified; sorting gives the same saves the same list, and so the same
  // file bytes.
  std::sort(saves.begin(), saves.end(), [](const SavedFile& a, const SavedFile& b) { return a.name < b.name; });
  return saves;
}

}  // namespace engine
