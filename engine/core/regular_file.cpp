/*
 * Reads regular files whole under a size cap, and replaces files by way of a temporary.
 * ReadRegularFile gets its descriptor from OpenRegularFile, then reads it in chunks; Failure turns
 * errno into the result both of them report. Opening and checking add to one process-wide counter
 * before they touch the disk, so failed attempts count too. WriteWholeFile works apart from these
 * and is not counted.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::atomic<uint64_t> g_opens{0};

FileReadResult Failure(int error) {
  if (error == ENOENT || error == ENOTDIR) return {FileReadError::kMissing, error};
  return {FileReadError::kSystem, error};
}

}  // namespace

std::string FileReadResult::Reason() const {
  switch (error) {
    case FileReadError::kNone: return "no error";
    // With no errno recorded, a missing file still gets the usual text for ENOENT.
    case FileReadError::kMissing: return std::strerror(code ? code : ENOENT);
    case FileReadError::kNotRegular: return "not a regular file";
    case FileReadError::kTooLarge: return "too large for the file it should be";
    case FileReadError::kSystem: return std::strerror(code);
  }
  return "unknown error";
}

uint64_t RegularFileOpenCount() { return g_opens.load(std::memory_order_relaxed); }

int OpenRegularFile(const char* path, FileReadResult& result) {
  g_opens.fetch_add(1, std::memory_order_relaxed);
  struct stat info;
  // The comma fills the result while errno is still fresh, then makes -1 the value returned.
  if (::stat(path, &info) != 0) return result = Failure(errno), -1;
  if (!S_ISREG(info.st_mode)) return result = {FileReadError::kNotRegular, 0}, -1;
  // O_NONBLOCK: should a FIFO be swapped in between the two checks, opening it does not wait.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return result = Failure(errno), -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return result = {FileReadError::kNotRegular, 0}, -1;
  }
  result = {};
  return fd;
}

bool IsRegularFile(const std::string& path) {
  g_opens.fetch_add(1, std::memory_order_relaxed);
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileReadResult ReadRegularFile(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  FileReadResult result;
  const int fd = OpenRegularFile(path.c_str(), result);
  if (fd < 0) return result;
  struct stat info;
  if (::fstat(fd, &info) == 0 && size_t(info.st_size) > maxBytes) {
    ::close(fd);
    return {FileReadError::kTooLarge, 0};
  }
  if (info.st_size > 0 && out.capacity() < size_t(info.st_size)) out.reserve(size_t(info.st_size));
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Failure(errno);
      break;
    }
    if (n == 0) break;
    // A file of exactly maxBytes passes. With a cap of 10000 and full chunks, 8192 bytes fit, but
    // the third chunk would make 12288 and is refused before it is appended.
    if (out.size() + size_t(n) > maxBytes) {  // it grew while being read
      result = {FileReadError::kTooLarge, 0};
      break;
    }
    out.append(chunk, size_t(n));
  }
  ::close(fd);
  // A failure part way leaves out empty, never holding half a file.
  if (!result) out.clear();
  return result;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temp = path + ".part";
  // O_EXCL makes this fail when the temporary already exists, so two writers of one path cannot
  // mix their bytes in it.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the next one goes on from done.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  // Closing may change errno, so the write or flush error is kept first; a rename error is read
  // fresh below.
  const int savedErrno = errno;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(ok ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
