// The replay file: what is written reads back as itself, and every file that is not a whole replay
// of this simulation is refused with its reason, never half read.
#include "engine/input/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

constexpr uint32_t kSimulation = 4;

engine::Replay Sample() {
  engine::Replay r;
  r.simulationVersion = kSimulation;
  r.buildId = "abc123-dirty";
  r.seed = 0xfedcba9876543210ull;
  r.bot = true;
  r.daily = true;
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
      {12, InputKind::Pointer, InputMoment::Play, 2, 0, {272.75f, 117.f}},
  };
  r.tape.frameTimes = {{10, 1.0 / 60}, {1, 0.1}, {2, 1.0 / 60}};
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackAsItselfBitForBit) {
  const engine::Replay sample = Sample();
  const std::string bytes = engine::EncodeReplay(sample);
  engine::Replay back;
  std::string error;
  ASSERT_TRUE(engine::DecodeReplay(bytes, kSimulation, back, error)) << error;
  EXPECT_EQ(back, sample);
  EXPECT_TRUE(std::signbit(back.tape.inputs[3].value.x)) << "-0 stays -0";
  EXPECT_EQ(engine::EncodeReplay(back), bytes);
}

TEST(ReplayFileTest, AnHourOfHeadlessClockAndAStickHeldStillTakeAFewBytes) {
  engine::Replay r = Sample();
  r.tape.inputs.clear();
  r.tape.frameTimes.clear();
  for (uint32_t f = 0; f < 216000; ++f) {
    r.tape.AddFrame(1.0 / 60);
    r.tape.inputs.push_back({f, engine::InputKind::Keys, engine::InputMoment::Play, 0, 0, {0.6f, 0.8f}, true});
  }
  EXPECT_EQ(r.tape.frameTimes.size(), 1u);
  EXPECT_LT(engine::EncodeReplay(r).size(), 3u * 216000 + 200);
}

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
  otherFormat[8] = 2;
  engine::Replay other = Sample();
  other.simulationVersion = kSimulation + 1;
  engine::Replay climbing = Sample();
  climbing.saves[0].name = "../Coin.json";
  engine::Replay nested = Sample();
  nested.saves[0].name = "sub/Coin.json";
  engine::Replay slowFrame = Sample();
  slowFrame.tape.frameTimes[1].seconds = 5;
  engine::Replay lateInput = Sample();
  lateInput.tape.inputs.back().frame = 99;
  engine::Replay strangeKey = Sample();
  strangeKey.tape.inputs[8].value.x = 8;  // the Cancel key, one past the last
  const Refusal cases[] = {
      {"empty", "", "not a siren-dash replay"},
      {"another kind of file", "{\"CoinCount\":12}", "not a siren-dash replay"},
      {"one bit flipped", flipped, "checksum"},
      {"cut in the middle", good.substr(0, good.size() / 2), "checksum"},
      {"cut after the magic", good.substr(0, 9), "cut short"},
      {"another format", otherFormat, "format 2"},
      {"another simulation", engine::EncodeReplay(other), "simulation version 5"},
      {"a save outside the folder", engine::EncodeReplay(climbing), "plain file name"},
      {"a save in a subfolder", engine::EncodeReplay(nested), "plain file name"},
      {"a frame of five seconds", engine::EncodeReplay(slowFrame), "frame time"},
      {"an input after the last frame", engine::EncodeReplay(lateInput), "after its last frame"},
      {"a menu key no keyboard has", engine::EncodeReplay(strangeKey), "menu key"},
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
  for (size_t n = 0; n < good.size(); ++n) {
    engine::Replay out;
    std::string error;
    EXPECT_FALSE(engine::DecodeReplay(good.substr(0, n), kSimulation, out, error)) << n;
  }
}

TEST(ReplayFileTest, AFileOnDiskIsWrittenWholeAndAnOversizedOneIsNotRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replay-file-" + std::to_string(getpid()));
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
  std::filesystem::resize_file(huge, engine::Replay::kMaxFileBytes + 1);
  EXPECT_FALSE(engine::ReadReplayFile(huge, kSimulation, back, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_FALSE(engine::ReadReplayFile((dir / "none").string(), kSimulation, back, error));
  EXPECT_NE(error.find("none"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
