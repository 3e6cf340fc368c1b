#pragma once
// Replaces a file whole or not at all: the text goes to a fresh temporary file beside it (made
// exclusively, so it neither follows a link nor reuses a file), which is then renamed over it.
#include <string>
#include <string_view>

namespace engine {

// False, with the reason in `error`, when the file could not be replaced; the old one stays.
bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace engine
