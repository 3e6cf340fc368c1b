/*
 * Delivers bytes as a named file, through a browser download or a write to disk. OfferFile checks
 * the name first on either route. On the desktop it then picks a folder and a free name, writes a
 * temporary file beside the target and renames it, so a failed write leaves nothing under the
 * final name.
 */
#include "engine/platform/file_offer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
// A link to the bytes, clicked: the browser's own download.
EM_JS(void, siren_web_offer_file, (const char* name, const char* bytes, int size), {
  const data = HEAPU8.slice(bytes, bytes + size);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], {type : 'application/octet-stream'}));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on
#endif

namespace engine {
namespace {

// Refuses anything that could lead out of the folder, and a NUL, which would cut the name short as
// a C string. 200 bytes plus " (999)" and ".part" make 211, below the usual limit of 255.
bool PlainName(const std::string& name) {
  return !name.empty() && name.size() <= 200 && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

#ifndef __EMSCRIPTEN__
std::filesystem::path DownloadsFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A variable that is unset, empty or names no existing folder falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && *xdg && fs::is_directory(xdg, ec)) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(fs::path(home) / "Downloads", ec))
    return fs::path(home) / "Downloads";
  return Application::persistentDataPath();
}

// NAME in FOLDER, or "stem (N).ext" when that is taken.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = folder / name;
  const fs::path stem = fs::path(name).stem(), ext = fs::path(name).extension();
  // Numbering starts at 2, the taken name being the first: "map.png" becomes "map (2).png".
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
    path = folder / (stem.string() + " (" + std::to_string(n) + ")" + ext.string());
  return path;
}
#endif

}  // namespace

bool OfferFile(const std::string& name, std::string_view bytes, std::string& where, std::string& error) {
  if (!PlainName(name)) {
    error = "'" + name + "' is not a plain file name";
    return false;
  }
#ifdef __EMSCRIPTEN__
  siren_web_offer_file(name.c_str(), bytes.data(), int(bytes.size()));
  where = name + " (the browser's downloads)";
  return true;
#else
  namespace fs = std::filesystem;
  const fs::path path = FreeName(DownloadsFolder(), name);
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the check, because buffered bytes may only fail to reach the disk at this
    // flush.
    out.close();
    if (!out) {
      error = "cannot write " + part.string();
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  if (ec) {
    error = "cannot name " + path.string() + ": " + ec.message();
    fs::remove(part, ec);
    return false;
  }
  where = path.string();
  return true;
#endif
}

}  // namespace engine
