// Built sounds sit under ROOT/audio and load by their asset path; a clip knows its length from the
// file's header, so a source counts it as playing for as long as it sounds.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "support/wav_file.h"

namespace {

namespace fs = std::filesystem;

TEST(AudioClipLoading, BuiltSoundsLoadFromTheAudioFolderWithTheirLength) {
  const fs::path root = fs::temp_directory_path() / ("siren-clips-" + std::to_string(::getpid()));
  fs::create_directories(root / "audio/Sound/GetGoods");
  fs::create_directories(root / "Sound");
  testing_support::WriteTone(root / "audio/Sound/GetGoods/get.wav", 0.25f);
  testing_support::WriteTone(root / "Sound/Stray.wav", 1);  // outside the audio folder: not a built sound
  engine::RegisterAudioLoaders("audio");
  engine::Assets::SetRoot(root.string());
  auto* coin = engine::Assets::Load<engine::AudioClip>("Sound/GetGoods/get");
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->length, 0.25f, 0.001f);
  EXPECT_EQ(engine::Assets::Load<engine::AudioClip>("Sound/Stray"), nullptr);
  EXPECT_EQ(engine::Assets::Load<engine::AudioClip>("Sound/NoPassLevel"), nullptr);
  // A file that is no wave still loads (the mixer says so when it plays); its length is unknown.
  std::ofstream(root / "audio/Sound/odd.wav") << "RIFF....WAVE";
  auto* odd = engine::Assets::Load<engine::AudioClip>("Sound/odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->length, 0);
  engine::Assets::Clear();
  engine::Assets::SetRoot("");
  engine::RegisterAudioLoaders();
  fs::remove_all(root);
}

}  // namespace
