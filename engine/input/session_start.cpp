/*
 * Sets up both ends of a session: the header a recording starts from, and for a replay a fresh
 * folder with the recorded saves written into it.
 */
#include "engine/input/session_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/screen.h"

namespace engine {

// Stops at the first save that fails; those written before it stay in the folder.
bool PlantSaves(const std::vector<SavedFile>& saves, const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const SavedFile& save : saves) {
    // The reader has let only plain file names through; O_EXCL keeps an existing file whole.
    const std::string path = folder + "/" + save.name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < save.bytes.size();) {
      ssize_t n = ::write(fd, save.bytes.data() + done, save.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A write may take only part of the bytes, so the loop goes on from there; taking none
      // counts as failure, or it might never end.
      ok = n > 0;
      if (ok) done += size_t(n);
    }
    if (fd >= 0) ::close(fd);
    if (!ok) {
      error = "cannot write the save " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool MakeSessionFolder(std::string& folder, std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/siren-dash-replay-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a folder to play in (" + pattern + "): " + std::strerror(errno);
    return false;
  }
  folder = pattern;
  return true;
}

// Takes the saves as they are now, so call it before play changes the folder. The daily flag and
// the tape are left at their defaults.
Replay ReplayHeader(uint32_t simulationVersion, std::string buildId, uint64_t seed, bool bot, const std::string& folder) {
  Replay replay;
  replay.simulationVersion = simulationVersion;
  replay.buildId = std::move(buildId);
  replay.seed = seed;
  replay.bot = bot;
#ifdef __EMSCRIPTEN__
  replay.webAssembly = true;
#endif
  replay.language = Application::systemLanguage();
  replay.screenWidth = Screen::width();
  replay.screenHeight = Screen::height();
  replay.screenInsets = Screen::givenInsets();
  replay.saves = SnapshotSaves(folder);
  return replay;
}

}  // namespace engine
