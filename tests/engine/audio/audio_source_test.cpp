// Audio sources in a real scene, over a backend that records what it is asked to do.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioSource;

// Checks audio sources by the exact list of calls they make on the backend. The recording backend
// turns each call into a line of text in a log owned by the fixture, and the fixture builds a
// scene with one source on one object. Tests play, pause or stop that source, step frames of 1/60
// s, and compare both the source's own state and the log. The last test needs no scene: it loads
// clips from a temporary folder.
struct RecordingBackend : AudioBackend {
  std::vector<std::string>* log;
  explicit RecordingBackend(std::vector<std::string>* l) : log(l) {}
  Voice Play(const AudioClip& clip, float volume, bool loop) override {
    log->push_back("play " + clip.path + (loop ? " loop" : ""));
    // The clip's voice has the fixed number 7 and one-shots count up from 101, so a "stop" line in
    // the log tells which kind was stopped.
    return 7;
  }
  void Stop(Voice v) override { log->push_back("stop " + std::to_string(v)); }
  void Pause(Voice v) override { log->push_back("pause"); }
  void Resume(Voice v) override { log->push_back("resume"); }
  // Volumes are logged as whole percentages: 0.5 becomes "volume 50".
  void SetVolume(Voice v, float volume) override { log->push_back("volume " + std::to_string(int(volume * 100))); }
  Voice PlayOneShot(const AudioClip& clip, float volume) override {
    log->push_back("shot " + clip.path + " " + std::to_string(int(volume * 100)));
    return ++shots;
  }
  Voice shots = 100;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend keeps a bare pointer to calls, so TearDown has to remove it before the fixture
    // is destroyed.
    AudioBackend::Set(std::make_unique<RecordingBackend>(&calls));
    music.path = "Audio/Music";
    // Half a second is 30 frames.
    music.length = 0.5f;
    beep.path = "Audio/Beep";
    auto& eng = engine::Engine::Instance();
    // The scene builder fills object and source, so they are valid only once the scene is loaded.
    eng.RegisterScene(201, "Audio", [this](engine::Scene& s) {
      object = s.CreateObject("speaker");
      source = object->AddComponent<AudioSource>();
      source->clip = &music;
    });
    eng.LoadScene(201);
    engine::HeadlessPlatform::Step(1);
  }
  void TearDown() override {
    // The scene goes first, while the backend its sources talk to is still in place.
    engine::Engine::Instance().Shutdown();
    AudioBackend::Set(nullptr);
  }

  std::vector<std::string> calls;
  AudioClip music, beep;
  engine::SceneObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfUnscaledTime) {
  engine::Time::SetTimeScale(0);  // a paused game does not hold a sound that is really playing
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 29 frames are 0.483 s, just short of the clip's 0.5 s; the next one reaches it.
  engine::HeadlessPlatform::Step(29);
  EXPECT_TRUE(source->isPlaying());
  engine::HeadlessPlatform::Step(1);
  EXPECT_FALSE(source->isPlaying());
  // The time scale is global and would otherwise carry over into later tests.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"play Audio/Music", "stop 7"}));
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndPauses) {
  source->loop = true;
  source->Play();
  engine::HeadlessPlatform::Step(45);
  EXPECT_TRUE(source->isPlaying());
  // 45 frames are 0.75 s; less one full pass of 0.5 s, the position is 0.25.
  EXPECT_NEAR(source->playPosition(), 0.25f, 1e-4);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Paused frames do not count: the position below is the same as before them.
  engine::HeadlessPlatform::Step(10);
  source->UnPause();
  EXPECT_NEAR(source->playPosition(), 0.25f, 1e-4);
  source->volume = 0.5f;
  // volume is a plain field, so the source needs a frame to pass the change on before Stop.
  engine::HeadlessPlatform::Step(1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"play Audio/Music loop", "pause", "resume", "volume 50", "stop 7"}));
}

TEST_F(AudioSourceTest, ClipsOfUnknownLengthEndAtOnce) {
  // No length was set for beep. Without loop it is over as soon as it starts; with loop it plays
  // on, since there is no end to wait for.
  source->clip = &beep;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLeaveTheClipAlone) {
  source->volume = 0.5f;
  source->PlayOneShot(&beep, 0.5f);
  // A null clip is ignored: neither the count nor the log changes.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_EQ(source->lastOneShot(), &beep);
  EXPECT_EQ(source->clip, &music);
  EXPECT_FALSE(source->isPlaying());
  // The source's volume times the shot's own: 0.5 × 0.5 = 0.25.
  EXPECT_EQ(calls, std::vector<std::string>{"shot Audio/Beep 25"});
}

// A stopped source falls silent at once, its overlapping effects too; a new Play leaves them sounding.
TEST_F(AudioSourceTest, StopCutsOneShotsShortAndPlayDoesNot) {
  source->PlayOneShot(&beep);
  source->loop = true;
  source->Play();
  source->PlayOneShot(&beep);
  source->Stop();
  // No stop stands between the first shot and the Play after it. Stop then ends both shots, 101
  // and 102, before the clip's voice 7.
  EXPECT_EQ(calls, (std::vector<std::string>{"shot Audio/Beep 100", "play Audio/Music loop", "shot Audio/Beep 100",
                                             "stop 101", "stop 102", "stop 7"}));
  calls.clear();
  source->Stop();  // nothing left to stop
  EXPECT_TRUE(calls.empty());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndInactiveSourcesStaySilent) {
  source->loop = true;
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // On an inactive object neither call reaches the backend, so the log ends with the stop from the
  // deactivation.
  source->Play();
  source->PlayOneShot(&beep);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"play Audio/Music loop", "stop 7"}));
}

TEST(AudioLoaders, LoadClipsByPathWithoutExtension) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("siren-audio-" + std::to_string(::getpid()));
  fs::create_directories(root / "Audio");
  std::ofstream(root / "Audio/Siren.wav") << "RIFF";
  std::ofstream(root / "Audio/Theme.ogg") << "OggS";
  engine::RegisterAudioLoaders();
  engine::Assets::SetRoot(root.string());
  for (const char* name : {"Siren.wav", "Theme.ogg"}) {
    // The stem drops the extension: "Siren.wav" is asked for as "Audio/Siren", and the loader
    // finds the file by itself.
    std::string path = "Audio/" + fs::path(name).stem().string();
    AudioClip* clip = engine::Assets::Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(fs::path(clip->file), root / "Audio" / name);
    EXPECT_EQ(clip->path, path);
  }
  EXPECT_EQ(engine::Assets::Load<AudioClip>("Audio/Missing"), nullptr);
  // Loaded clips and the root are shared by the whole process, so both are reset before the folder
  // goes.
  engine::Assets::Clear();
  engine::Assets::SetRoot("");
  fs::remove_all(root);
}

}  // namespace
