#pragma once
// Reading a file that must be an ordinary one: a FIFO, a device or a folder of that name is
// refused before it is opened (and checked again once open), so nothing can block or read for
// ever; a file past a size cap is refused too, so a stray huge file cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadError {
  kNone,
  kMissing,     // nothing of that name (or a path through something that is not a folder)
  kNotRegular,  // a FIFO, a device, a socket or a folder
  kTooLarge,    // over the cap
  kSystem,      // another failure; `code` holds errno
};

struct FileReadResult {
  FileReadError error = FileReadError::kNone;
  int code = 0;
  explicit operator bool() const { return error == FileReadError::kNone; }
  // "No such file or directory", "not a regular file", "too large (over N bytes)"...
  std::string Reason() const;
};

// Opens PATH for reading when it is a regular file, or a link to one: the descriptor, or -1 with
// RESULT saying why.
int OpenRegularFile(const char* path, FileReadResult& result);

// The whole of PATH into OUT (reusing its room). MAX_BYTES caps the size.
FileReadResult ReadRegularFile(const std::string& path, std::string& out, size_t maxBytes);

// How many files were opened or checked for reading through here so far (every thread): the
// benchmarks hold play to no disk reads after a file's first.
uint64_t RegularFileOpenCount();

// For readers that stream a file themselves: PATH is a regular file, or a link to one.
bool IsRegularFile(const std::string& path);

// PATH becomes BYTES whole or not at all: they go to a fresh "PATH.part" (made exclusively, never
// through a link), flushed to the disk, then renamed over PATH. False with the reason in ERROR,
// and PATH as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Assets are larger than saves, but a stray file of that name still must not exhaust memory.
constexpr size_t kMaxAssetBytes = size_t(256) << 20;

}  // namespace engine
