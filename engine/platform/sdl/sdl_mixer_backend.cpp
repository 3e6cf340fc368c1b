#include "engine/platform/sdl/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 24;

// With no sound card ALSA fills the console with complaints before SDL gives up on it; ask only
// the sound servers then (a player who names a driver in SDL_AUDIODRIVER gets that one).
void SkipAlsaWithoutCards() {
  if (const char* asked = SDL_getenv("SDL_AUDIODRIVER"); asked && *asked) return;
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,jack");
}

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixerBackend::State {
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
  std::unordered_map<const AudioClip*, bool> undecodable;
  // The voice each channel plays, so a stale voice never stops a newer sound on its channel.
  std::vector<Voice> channelVoice = std::vector<Voice>(kChannels, 0);
  Voice nextVoice = 1;

  Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (auto it = chunks.find(&clip); it != chunks.end()) return it->second;
    if (undecodable.count(&clip)) return nullptr;
    Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
      Debug::LogWarning("cannot decode " + (clip.file.empty() ? clip.path : clip.file) + ": " + Mix_GetError());
      undecodable[&clip] = true;
      return nullptr;
    }
    return chunks[&clip] = chunk;
  }
  int ChannelOf(Voice voice) const {
    const int ch = int(voice & 0xff);
    return voice && ch < kChannels && channelVoice[size_t(ch)] == voice ? ch : -1;
  }
  Voice Start(Mix_Chunk* chunk, float volume, bool loop) {
    // The volume goes on the channel before the sound does: set after, a muted clip is heard for
    // the first buffer the mixer fills.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this one is not heard
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return 0;
    const Voice v = (nextVoice++ << 8) | Voice(ch);
    channelVoice[size_t(ch)] = v;
    return v;
  }
};

SdlMixerBackend::SdlMixerBackend() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  SkipAlsaWithoutCards();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("no audio device (") + SDL_GetError() + "); playing silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("cannot open the audio device (") + Mix_GetError() + "); playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : state_->chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = state_->ChunkOf(clip);
  return chunk ? state_->Start(chunk, volume, loop) : 0;
}

void SdlMixerBackend::Stop(Voice voice) {
  if (int ch = state_->ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    state_->channelVoice[size_t(ch)] = 0;
  }
}

void SdlMixerBackend::Pause(Voice voice) {
  if (int ch = state_->ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(Voice voice) {
  if (int ch = state_->ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(Voice voice, float volume) {
  if (int ch = state_->ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

AudioBackend::Voice SdlMixerBackend::PlayOneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = state_->ChunkOf(clip);
  return chunk ? state_->Start(chunk, volume, false) : 0;
}

void SdlMixerBackend::ReleaseClip(const AudioClip& clip) {
  state_->undecodable.erase(&clip);
  auto it = state_->chunks.find(&clip);
  if (it == state_->chunks.end()) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_GetChunk(ch) == it->second) {
      Mix_HaltChannel(ch);
      state_->channelVoice[size_t(ch)] = 0;
    }
  Mix_FreeChunk(it->second);
  state_->chunks.erase(it);
}

int SdlMixerBackend::playingCount() const { return Mix_Playing(-1); }

}  // namespace engine
