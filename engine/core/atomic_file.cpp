/*
 * Writes the whole text to a ".tmp" file and renames it over the target only after the writes and
 * the close have succeeded. The first failure is kept as the reason, and the temporary file is
 * then removed.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  const std::string temporary = path + ".tmp";
  ::unlink(temporary.c_str());  // a leftover of a crash; never opened through
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  int failure = 0;
  for (size_t done = 0; done < text.size() && !failure;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the text, and one that takes nothing becomes EIO, or the loop
    // would never end.
    if (n <= 0) failure = n < 0 ? errno : EIO;
    if (n > 0) done += size_t(n);
  }
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(temporary.c_str());
    error = std::strerror(failure);
    return false;
  }
  return true;
}

}  // namespace engine
