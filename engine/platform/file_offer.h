#pragma once
// Hands a file to the person who plays: the browser downloads it; the desktop writes it into the
// downloads folder ($XDG_DOWNLOAD_DIR, else ~/Downloads, else the data folder). NAME must be a
// plain file name; a name taken already gets " (2)", " (3)"... before its extension.
#include <string>
#include <string_view>

namespace engine {

// False with the reason in ERROR. WHERE says where the file went (a path, or the browser's name).
bool OfferFile(const std::string& name, std::string_view bytes, std::string& where, std::string& error);

}  // namespace engine
