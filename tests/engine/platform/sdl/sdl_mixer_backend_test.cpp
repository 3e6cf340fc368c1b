// Sound through SDL_mixer on its silent dummy device: music loops on, effects overlap, a stopped
// voice never stops the sound that took its channel later, and a broken file is not heard.
#include "engine/platform/sdl/sdl_mixer_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "support/wav_file.h"

namespace {

namespace fs = std::filesystem;

using testing_support::WriteTone;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir);
    WriteTone(dir / "long.wav", 5);
    WriteTone(dir / "short.wav", 0.05f);
    std::ofstream(dir / "broken.wav") << "RIFF not really";
    longClip.file = (dir / "long.wav").string();
    otherClip.file = longClip.file;
    brokenClip.file = (dir / "broken.wav").string();
    backend = engine::SdlMixerBackend::Open();
  }
  void TearDown() override {
    backend.reset();
    fs::remove_all(dir);
  }
  fs::path dir = fs::temp_directory_path() / ("siren-mixer-" + std::to_string(::getpid()));
  engine::AudioClip longClip, otherClip, brokenClip;
  std::unique_ptr<engine::SdlMixerBackend> backend;
};

TEST_F(MixerTest, MusicAndOverlappingEffectsSoundTogetherAndStopAlone) {
  ASSERT_NE(backend, nullptr) << "the dummy audio device should open";
  EXPECT_NEAR(engine::WavLength(longClip.file), 5, 0.01f);
  const auto music = backend->Play(longClip, 0.5f, true);
  ASSERT_NE(music, 0u);
  backend->PlayOneShot(otherClip, 1);
  backend->PlayOneShot(otherClip, 1);
  EXPECT_EQ(backend->playingCount(), 3);
  backend->Stop(music);
  EXPECT_EQ(backend->playingCount(), 2);
  // The channel the music had may now carry another sound; the old voice leaves it alone.
  const auto next = backend->Play(longClip, 1, false);
  ASSERT_NE(next, 0u);
  EXPECT_NE(next, music);
  backend->Stop(music);
  EXPECT_EQ(backend->playingCount(), 3);
  backend->Stop(next);
  EXPECT_EQ(backend->playingCount(), 2);
}

TEST_F(MixerTest, AnEffectCanBeCutShort) {
  ASSERT_NE(backend, nullptr);
  const auto loud = backend->PlayOneShot(otherClip, 1);
  const auto muted = backend->PlayOneShot(otherClip, 0);  // a muted effect still takes its voice
  ASSERT_NE(loud, 0u);
  ASSERT_NE(muted, 0u);
  backend->Stop(loud);
  EXPECT_EQ(backend->playingCount(), 1);
  backend->Stop(muted);
  EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(MixerTest, ABrokenFileIsNotHeardAndSaysSoOnce) {
  ASSERT_NE(backend, nullptr);
  engine::LogCapture log;
  EXPECT_EQ(backend->Play(brokenClip, 1, false), 0u);
  backend->PlayOneShot(brokenClip, 1);
  EXPECT_EQ(backend->playingCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(engine::WavLength(brokenClip.file), 0);
}

TEST_F(MixerTest, AReleasedClipFallsSilent) {
  ASSERT_NE(backend, nullptr);
  backend->Play(longClip, 1, true);
  EXPECT_EQ(backend->playingCount(), 1);
  backend->ReleaseClip(longClip);
  EXPECT_EQ(backend->playingCount(), 0);
}

}  // namespace
