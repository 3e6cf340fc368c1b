// The replay file: what is written reads back as itself, and every file that is not a whole replay
// of this simulation is refused with its reason, never half read.
#include "engine/input/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Builds one sample replay, encodes and decodes it, then spoils copies of it to see each refused
// with its own reason. A spoiled field is set before encoding, so the checksum still fits and the
// check on that field has to catch it; damage to the file itself is done on the encoded bytes. Two
// tapes of an hour bound the encoded size, and the last test goes through files on disk. The
// decoder is told the simulation number below and refuses a replay carrying another.
constexpr uint32_t kSimulation = 4;

engine::Replay Sample() {
  engine::Replay r;
  r.simulationVersion = kSimulation;
  r.buildId = "abc123-dirty";
  r.seed = 0xfedcba9876543210ull;
  r.bot = true;
  r.daily = true;
  r.webAssembly = true;
  r.language = "Japanese";
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.saves = {{"Coin.json", "{\"CoinCount\":12}\n"}, {"empty.json", ""}};
  using engine::InputKind;
  using engine::InputMoment;
  // A press, a drag of one frame after another (the compact case), a second finger, keys through
  // zero and back, a focus loss and a menu key between frames and values at the edges of the floats.
  r.tape.inputs = {
      {0, InputKind::Pointer, InputMoment::Play, 0, 0, {270.f, 115.2f}},
      {1, InputKind::Pointer, InputMoment::Play, 1, 0, {271.5f, 116.f}},
      {2, InputKind::Pointer, InputMoment::Play, 1, 0, {272.75f, 117.f}},
      {3, InputKind::Pointer, InputMoment::Play, 1, 0, {-0.f, 0.f}},
      {3, InputKind::Pointer, InputMoment::Poll, 0, -7, {1e-38f, -3.4e38f}},
      {9, InputKind::Keys, InputMoment::Play, 0, 0, {0.70710677f, -0.70710677f}, false},
      {10, InputKind::Keys, InputMoment::Play, 0, 0, {0.f, 0.f}, true},
      {10, InputKind::Platform, InputMoment::Poll, 1, 0, {0.f, 0.f}},
      {10, InputKind::MenuKey, InputMoment::Poll, 0, 0, {7.f, 0.f}},
      {11, InputKind::Screen, InputMoment::Poll, 0, 0, {1200.f, 900.f}, false, {0.f, 0.f, 0.f, 0.f}},
      {11, InputKind::Screen, InputMoment::Poll, 0, 0, {720.f, 1600.f}, false, {22.5f, 14.f, 47.f, 34.f}},
      {12, InputKind::Pointer, InputMoment::Play, 2, 0, {272.75f, 117.f}},
  };
  r.screenInsets = {0.f, 0.f, 88.f, 68.f};
  // The headless clock's 1/60 s, a window's times in whole microseconds, up and down, and the
  // frame after a page came back from minutes hidden.
  r.tape.frameTimes = {{10, 1.0 / 60}, {1, 0.1}, {2, 1.0 / 60}, {3, 0.016667}, {1, 0.008333}, {2, 0.016701}, {1, 0}, {1, 754.25}, {1, 1.0 / 3}};
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackAsItselfBitForBit) {
  const engine::Replay sample = Sample();
  const std::string bytes = engine::EncodeReplay(sample);
  engine::Replay back;
  std::string error;
  ASSERT_TRUE(engine::DecodeReplay(bytes, kSimulation, back, error)) << error;
  EXPECT_EQ(back, sample);
  // A float comparison holds -0 and 0 equal, so the sign needs a look of its own.
  EXPECT_TRUE(std::signbit(back.tape.inputs[3].value.x)) << "-0 stays -0";
  EXPECT_EQ(engine::EncodeReplay(back), bytes);
}

TEST(ReplayFileTest, AnHourOfHeadlessClockAndAStickHeldStillTakeAFewBytes) {
  engine::Replay r = Sample();
  r.tape.inputs.clear();
  r.tape.frameTimes.clear();
  // An hour at 60 frames a second: 3600 * 60 = 216000.
  for (uint32_t f = 0; f < 216000; ++f) {
    r.tape.AddFrame(1.0 / 60);
    r.tape.inputs.push_back({f, engine::InputKind::Keys, engine::InputMoment::Play, 0, 0, {0.6f, 0.8f}, true});
  }
  // AddFrame counts equal times in a row as one entry, so the hour is a single run of 216000
  // frames.
  EXPECT_EQ(r.tape.frameTimes.size(), 1u);
  // The bound is 108000 bytes, half a byte a frame, so an unchanged stick cannot cost even one
  // byte each time.
  EXPECT_LT(engine::EncodeReplay(r).size(), 216000u / 2);
}

// What a person's hour at a window or a page looks like on the tape: every frame a time of its
// own off the wall clock, and a finger that never rests, swinging the stick round and round,
// held still one frame in six. It must read back as itself and stay under a megabyte.
TEST(ReplayFileTest, AnHourOfAPersonsDragAndWallClockReadsBackAndStaysUnderAMegabyte) {
  engine::Replay r = Sample();
  r.tape.inputs.clear();
  r.tape.frameTimes.clear();
  uint32_t jitter = 12345, moves = 0;
  engine::Vec2 finger{270.f, 115.f};
  for (uint32_t f = 0; f < 216000; ++f) {
    // A fixed generator wrapping at 32 bits, so each run of the test gets the same tape.
    jitter = jitter * 1103515245u + 12345u;
    // The shift binds before the &, giving 0 to 511, so a frame lasts 1/60 s less 256 to plus 255
    // microseconds, about 16411 to 16922 once rounded as a measured time is.
    r.tape.AddFrame(engine::TapeFrameSeconds(1.0 / 60 + double(jitter >> 16 & 511) * 1e-6 - 256e-6));
    // On every sixth frame the finger and moves stay as they were, so the swing goes on afterwards
    // from where it stopped.
    if (f % 6 != 5) {
      const float step = float(++moves);
      const float turn = step * 0.02f + 0.3f * std::sin(step * 0.003f);
      finger = {270.f + 60.f * std::cos(turn), 115.f + 60.f * std::sin(turn)};
    }
    r.tape.inputs.push_back({f, engine::InputKind::Pointer, engine::InputMoment::Poll, 1, 0, finger});
  }
  const std::string bytes = engine::EncodeReplay(r);
  engine::Replay back;
  std::string error;
  ASSERT_TRUE(engine::DecodeReplay(bytes, kSimulation, back, error)) << error;
  EXPECT_EQ(back.tape, r.tape);
  // 1000000 / 216000 is about 4.6 bytes a frame for time and position together, while the two
  // floats alone would take 8.
  EXPECT_LT(bytes.size(), 1'000'000u);
}

TEST(ReplayFileTest, AWallClockFrameTimeIsKeptInWholeMicroseconds) {
  // 0.0166674 s is 16667.4 microseconds and goes down to 16667; 0.0083335 s is 8333.5 and goes up
  // to 8334.
  const struct {
    double measured, kept;
  } cases[] = {{0.0166674, 0.016667}, {0.0083335, 0.008334}, {0.0, 0.0}, {0.25, 0.25}};
  for (const auto& c : cases) EXPECT_EQ(engine::TapeFrameSeconds(c.measured), c.kept) << c.measured;
}

// A file to refuse and a piece of the message expected; the reason is searched for within the
// error, not compared whole.
struct Refusal {
  const char* name;
  std::string bytes;
  const char* reason;
};

TEST(ReplayFileTest, FilesThatAreNotWholeReplaysOfThisSimulationAreRefusedWithTheReason) {
  const std::string good = engine::EncodeReplay(Sample());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string otherFormat = good;
  // The format number follows the eight letters of the magic. The checksum is left stale here, yet
  // the error expected names the format, so the format has to be judged before the checksum.
  otherFormat[8] = 3;
  std::string olderFormat = good;
  olderFormat[8] = 1;
  engine::Replay other = Sample();
  other.simulationVersion = kSimulation + 1;
  engine::Replay climbing = Sample();
  climbing.saves[0].name = "../Coin.json";
  engine::Replay nested = Sample();
  nested.saves[0].name = "sub/Coin.json";
  engine::Replay slowFrame = Sample();
  // 172800 seconds. The sample's frame of 754.25 seconds is accepted, so a pause of minutes passes
  // but one of days does not.
  slowFrame.tape.frameTimes[1].seconds = 2 * 86'400;
  engine::Replay backwards = Sample();
  backwards.tape.frameTimes[4].seconds = -0.008333;
  engine::Replay lateInput = Sample();
  // The sample's runs add up to 10+1+2+3+1+2+1+1+1 = 22 frames, numbered 0 to 21, so 99 lies past
  // the end.
  lateInput.tape.inputs.back().frame = 99;
  engine::Replay strangeKey = Sample();
  strangeKey.tape.inputs[8].value.x = 8;  // the Cancel key, one past the last
  engine::Replay noScreen = Sample();
  noScreen.tape.inputs[9].value = {0.f, 900.f};
  engine::Replay unsafeScreen = Sample();
  // An ordering comparison with NaN is false, so a test such as top < 0 alone would let it
  // through.
  unsafeScreen.tape.inputs[10].insets.top = std::nanf("");
  engine::Replay unsafeStart = Sample();
  unsafeStart.screenInsets.left = INFINITY;
  const Refusal cases[] = {
      {"empty", "", "not a siren-dash replay"},
      {"another kind of file", "{\"CoinCount\":12}", "not a siren-dash replay"},
      {"one bit flipped", flipped, "checksum"},
      {"cut in the middle", good.substr(0, good.size() / 2), "checksum"},
      {"cut after the magic", good.substr(0, 9), "cut short"},
      {"a later format", otherFormat, "format 3"},
      {"the format before", olderFormat, "format 1, this build reads format 2 only"},
      {"another simulation", engine::EncodeReplay(other), "simulation version 5"},
      {"a save outside the folder", engine::EncodeReplay(climbing), "plain file name"},
      {"a save in a subfolder", engine::EncodeReplay(nested), "plain file name"},
      {"a frame of two days", engine::EncodeReplay(slowFrame), "frame time"},
      {"a frame back in time", engine::EncodeReplay(backwards), "frame time"},
      {"an input after the last frame", engine::EncodeReplay(lateInput), "after its last frame"},
      {"a menu key no keyboard has", engine::EncodeReplay(strangeKey), "menu key"},
      {"a screen of no width", engine::EncodeReplay(noScreen), "screen change"},
      {"a safe area of no size", engine::EncodeReplay(unsafeScreen), "screen change"},
      {"a starting safe area of no size", engine::EncodeReplay(unsafeStart), "header"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Replay out;
    std::string error;
    EXPECT_FALSE(engine::DecodeReplay(c.bytes, kSimulation, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(out, engine::Replay{}) << "nothing half read is handed on";
  }
}

TEST(ReplayFileTest, EveryCutOfAReplayIsRefused) {
  const std::string good = engine::EncodeReplay(Sample());
  // From the empty file to one byte short of whole; n stops before good.size(), where the file
  // would be accepted.
  for (size_t n = 0; n < good.size(); ++n) {
    engine::Replay out;
    std::string error;
    EXPECT_FALSE(engine::DecodeReplay(good.substr(0, n), kSimulation, out, error)) << n;
  }
}

TEST(ReplayFileTest, AFileOnDiskIsWrittenWholeAndAnOversizedOneIsNotRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replay-file-" + std::to_string(getpid()));
  // A process number can come round again, so a folder left by an earlier run is cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  const std::string path = (dir / "run.replay").string();
  ASSERT_TRUE(engine::WriteReplayFile(path, Sample(), error)) << error;
  engine::Replay back;
  ASSERT_TRUE(engine::ReadReplayFile(path, kSimulation, back, error)) << error;
  EXPECT_EQ(back, Sample());
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  const std::string huge = (dir / "huge.replay").string();
  { std::ofstream(huge) << "SDREPLAY"; }
  // One byte past the limit; the file starts with the right magic, and the error expected is about
  // its size.
  std::filesystem::resize_file(huge, engine::Replay::kMaxFileBytes + 1);
  EXPECT_FALSE(engine::ReadReplayFile(huge, kSimulation, back, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_FALSE(engine::ReadReplayFile((dir / "none").string(), kSimulation, back, error));
  EXPECT_NE(error.find("none"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
