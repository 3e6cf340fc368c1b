// The wav reader the browser's sound is fed from: the chunk walk (odd chunks are padded), the
// samples as stored, and files it must refuse with a reason.
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"

namespace {

namespace fs = std::filesystem;

// Writes small wav files byte by byte and checks what the reader makes of them. A WavSpec
// describes a file that loads by default; a test changes one field to get a particular kind of bad
// file, Write puts it on disk, and LoadWav must either return the format and samples or fail with
// a fitting reason. The fixture gives each test a temporary folder and removes it afterwards.
struct WavSpec {
  uint16_t format = 1;  // PCM
  uint16_t channels = 2;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 400;
  uint32_t dataBytesWritten = 0;  // 0: all of them
  bool oddChunkFirst = true;      // a 3-byte chunk before "fmt ", padded to 4
};

void Write(const fs::path& file, const WavSpec& w) {
  // With the defaults a frame takes 2 × 16 / 8 = 4 bytes, and 400 frames take 1600.
  const uint32_t block = uint32_t(w.channels) * w.bits / 8, bytes = w.frames * block;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  // The size says 3 but four bytes follow; a reader that skips only 3 would look for "fmt " one
  // byte too early.
  if (w.oddChunkFirst) out.write("LIST", 4), u32(3), out.write("abc\0", 4);
  out.write("fmt ", 4), u32(16), u16(w.format), u16(w.channels), u32(w.rate), u32(w.rate * block);
  u16(uint16_t(block)), u16(w.bits), out.write("data", 4), u32(bytes);
  // The header above still promises the full size, so a smaller count here makes a file that is
  // cut short.
  const uint32_t written = w.dataBytesWritten ? w.dataBytesWritten : bytes;
  // Each byte follows from its index, modulo 256, so any sample can be checked alone: byte 777 is
  // 5439 mod 256 = 63.
  for (uint32_t i = 0; i < written; ++i) out.put(char(i * 7));
}

class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = fs::temp_directory_path() / ("siren-wav-" + std::to_string(::getpid()));
};

TEST_F(WavFileTest, ReadsTheFormatAndTheSamplesAsStored) {
  const fs::path file = dir / "stereo.wav";
  Write(file, {});
  engine::WavSound sound;
  std::string error;
  ASSERT_TRUE(engine::LoadWav(file.string(), sound, error)) << error;
  EXPECT_EQ(sound.format.channels, 2);
  EXPECT_EQ(sound.format.sampleRate, 8000);
  EXPECT_EQ(sound.format.bitsPerSample, 16);
  ASSERT_EQ(sound.samples.size(), 1600u);
  for (size_t i : {size_t(0), size_t(1), size_t(777), size_t(1599)}) EXPECT_EQ(sound.samples[i], uint8_t(i * 7));
  // 400 frames at 8000 per second.
  EXPECT_FLOAT_EQ(engine::WavLength(file.string()), 0.05f);
}

TEST_F(WavFileTest, RefusesWhatItCannotPlayWithTheReason) {
  struct Case {
    const char* name;
    WavSpec spec;
    const char* reason;
  };
  // Each differs from the default in one field, so only that field can be the reason for the
  // refusal.
  WavSpec floats, deep, cut, three;
  floats.format = 3;
  deep.bits = 24;
  cut.dataBytesWritten = 100;
  three.channels = 3;
  const Case cases[] = {{"float.wav", floats, "not a PCM wav"},
                        {"deep.wav", deep, "only 8- or 16-bit"},
                        {"three.wav", three, "mono or stereo"},
                        {"cut.wav", cut, "cut short"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / c.name, c.spec);
    engine::WavSound sound;
    std::string error;
    EXPECT_FALSE(engine::LoadWav((dir / c.name).string(), sound, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // It starts like a wav, but "WAVE" does not follow the size field.
  std::ofstream(dir / "text.wav") << "RIFF not really";
  engine::WavSound sound;
  std::string error;
  EXPECT_FALSE(engine::LoadWav((dir / "text.wav").string(), sound, error));
  EXPECT_NE(error.find("not a PCM wav"), std::string::npos) << error;
  EXPECT_FALSE(engine::LoadWav((dir / "absent.wav").string(), sound, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
