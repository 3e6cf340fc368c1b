#pragma once
// A sound asset. Loaded by path without extension ("Audio/Siren"), from a .wav or .ogg file; the
// backend decodes it when it first plays it.
#include <string>

#include "engine/core/assets.h"

namespace engine {

class AudioClip : public Asset {
 public:
  ~AudioClip() override;

  float length = 0;  // seconds; read from a .wav header, 0 when unknown
  std::string file;  // the file it came from, when loaded from disk
};

// Seconds of sound in a PCM .wav file, read from its header; 0 when it is not one.
float WavLength(const std::string& file);

// Lets the asset registry load ".wav" and ".ogg" files as clips (the path only, no decoding), from
// ROOT/SUBFOLDER when a subfolder is given.
void RegisterAudioLoaders(const std::string& subfolder = "");

}  // namespace engine
