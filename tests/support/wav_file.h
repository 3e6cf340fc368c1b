#pragma once
// Writes small PCM .wav files for sound tests (nothing binary is committed).
#include <filesystem>

namespace testing_support {

// A mono 16-bit 22 050 Hz tone of `seconds`.
void WriteTone(const std::filesystem::path& file, float seconds);

}  // namespace testing_support
