#pragma once
// Writing a whole file so that a crash leaves either the old one or the new one, never half of
// either: the bytes go to "PATH.part" in the same folder, reach the disk, and are renamed over
// PATH. A ".part" left by an earlier crash is replaced.
#include <string>
#include <string_view>

namespace engine {

// False with the reason in ERROR; PATH is then as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
