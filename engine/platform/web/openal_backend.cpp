/*
 * Plays clips through OpenAL on a fixed set of sources. A play request turns the clip into a
 * buffer, loaded once and kept by the clip's address, then starts it on a free source and returns
 * a voice that names both the source and that one start. Later calls go through SourceOf, which
 * ignores a voice whose source has moved on. ReleaseClip has to come before a clip's address is
 * reused, or the new clip would get the old sound.
 */
#include "engine/platform/web/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Has to stay within 256, as a voice keeps its source index in the low byte.
constexpr int kSources = 24;

// Any channel count but 2 is taken as mono, and any depth but 16 bits as 8.
ALenum FormatOf(const WavFormat& f) {
  if (f.channels == 2) return f.bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
  return f.bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

}  // namespace

struct OpenAlBackend::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<const AudioClip*, ALuint> buffers;
  std::unordered_map<const AudioClip*, bool> undecodable;
  ALuint sources[kSources] = {};
  // The voice each source plays, so a stale voice never stops a newer sound on its source.
  Voice sourceVoice[kSources] = {};
  // Starts at 1, so the first voice on source 0 is 256 and differs from 0, which means no voice.
  Voice nextVoice = 1;

  // Returns 0 when the clip cannot be loaded. The failure is remembered, so the file is tried and
  // the warning logged once, until ReleaseClip forgets it.
  ALuint BufferOf(const AudioClip& clip) {
    if (auto it = buffers.find(&clip); it != buffers.end()) return it->second;
    if (undecodable.count(&clip)) return 0;
    WavSound sound;
    std::string error = "no file";
    if (clip.file.empty() || !LoadWav(clip.file, sound, error)) {
      Debug::LogWarning("cannot decode " + (clip.file.empty() ? clip.path : clip.file) + ": " + error);
      undecodable[&clip] = true;
      return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the local sound may go out of scope afterwards.
    alBufferData(buffer, FormatOf(sound.format), sound.samples.data(), ALsizei(sound.samples.size()),
                 sound.format.sampleRate);
    return buffers[&clip] = buffer;
  }
  // Voice 513 is start number 2 on source 1: the low byte gives 1, and the voice counts only while
  // sourceVoice[1] is still 513. Otherwise the result is -1.
  int SourceOf(Voice voice) const {
    const int i = int(voice & 0xff);
    return voice && i < kSources && sourceVoice[i] == voice ? i : -1;
  }
  int FreeSource() const {
    for (int i = 0; i < kSources; ++i) {
      ALint state = AL_STOPPED;
      alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
      // A paused source stays taken, so that its voice can still be resumed.
      if (state != AL_PLAYING && state != AL_PAUSED) return i;
    }
    return -1;
  }
  Voice Start(ALuint buffer, float volume, bool loop) {
    const int i = FreeSource();
    if (i < 0) return 0;  // every source busy: this one is not heard
    const ALuint s = sources[i];
    // The source is stopped before its buffer is swapped, since OpenAL refuses that on one playing
    // or paused.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    alSourcePlay(s);
    const Voice v = (nextVoice++ << 8) | Voice(i);
    sourceVoice[i] = v;
    return v;
  }
};

OpenAlBackend::OpenAlBackend() : state_(std::make_unique<State>()) {}

// A failure at either step closes what was opened and gives nullptr. Sources are made last, as
// they need a current context.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Debug::LogWarning("no audio device in this browser; playing silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Debug::LogWarning("cannot start the browser's audio; playing silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->state_->device = device;
  backend->state_->context = context;
  alGenSources(kSources, backend->state_->sources);
  return backend;
}

// Sources go before buffers, because a buffer still attached to a source cannot be deleted; the
// context and device follow once nothing uses them.
OpenAlBackend::~OpenAlBackend() {
  State& s = *state_;
  for (ALuint source : s.sources) alSourceStop(source);
  alDeleteSources(kSources, s.sources);
  for (auto& [clip, buffer] : s.buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
}

AudioBackend::Voice OpenAlBackend::Play(const AudioClip& clip, float volume, bool loop) {
  const ALuint buffer = state_->BufferOf(clip);
  return buffer ? state_->Start(buffer, volume, loop) : 0;
}

void OpenAlBackend::Stop(Voice voice) {
  if (int i = state_->SourceOf(voice); i >= 0) {
    alSourceStop(state_->sources[i]);
    state_->sourceVoice[i] = 0;
  }
}

void OpenAlBackend::Pause(Voice voice) {
  if (int i = state_->SourceOf(voice); i >= 0) alSourcePause(state_->sources[i]);
}

void OpenAlBackend::Resume(Voice voice) {
  // Playing a paused source carries on from where it was paused.
  if (int i = state_->SourceOf(voice); i >= 0) alSourcePlay(state_->sources[i]);
}

void OpenAlBackend::SetVolume(Voice voice, float volume) {
  if (int i = state_->SourceOf(voice); i >= 0) alSourcef(state_->sources[i], AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

AudioBackend::Voice OpenAlBackend::PlayOneShot(const AudioClip& clip, float volume) {
  const ALuint buffer = state_->BufferOf(clip);
  return buffer ? state_->Start(buffer, volume, false) : 0;
}

// Silences each source that still holds the clip's buffer, then frees it. Forgetting a failed load
// as well gives a later clip at the same address its own try.
void OpenAlBackend::ReleaseClip(const AudioClip& clip) {
  State& s = *state_;
  s.undecodable.erase(&clip);
  auto it = s.buffers.find(&clip);
  if (it == s.buffers.end()) return;
  for (int i = 0; i < kSources; ++i) {
    ALint attached = 0;
    alGetSourcei(s.sources[i], AL_BUFFER, &attached);
    if (ALuint(attached) != it->second) continue;
    alSourceStop(s.sources[i]);
    // Detaching also matters for sources that finished long ago: they keep their buffer, and it
    // could not be deleted.
    alSourcei(s.sources[i], AL_BUFFER, 0);
    s.sourceVoice[i] = 0;
  }
  alDeleteBuffers(1, &it->second);
  s.buffers.erase(it);
}

}  // namespace engine
