#pragma once
// A sound asset. Loaded by path without extension ("Audio/Siren"), from a .wav or .ogg file; the
// backend decodes it when it first plays it.
#include <string>

#include "engine/core/assets.h"

namespace engine {

class AudioClip : public Asset {
 public:
  ~AudioClip() override;

  float length = 0;  // seconds; 0 when unknown (the headless loader does not decode)
  std::string file;  // the file it came from, when loaded from disk
};

// Lets the asset registry load ".wav" and ".ogg" files as clips (the path only, no decoding).
void RegisterAudioLoaders();

}  // namespace engine
