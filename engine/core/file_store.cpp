#include "engine/core/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/write_behind.h"

namespace engine {

struct FileStore::Entry {
  std::string name;
  std::string path;
  std::string text;
  bool loaded = false;    // read from the disk (or known missing) this session
  bool present = false;   // TEXT is the file's
  bool held = false;      // exists but could not be read: never written over this session
  bool fromDisk = false;  // TEXT is as read, not written by us
  std::atomic<bool> unsaved{false};  // the newest text written has not landed (yet)
};

namespace {

constexpr size_t kRoom = 4096;  // a file's first room; every text our writers make fits
constexpr size_t kPathRoom = PATH_MAX + 32;

// "WHAT PATH: WHY" and TAIL.
void Say(LogLevel level, std::string_view what, std::string_view path, std::string_view why,
         std::string_view tail = {}) {
  std::string line;
  line.reserve(what.size() + path.size() + why.size() + tail.size() + 3);
  line.append(what).append(" ").append(path).append(": ").append(why).append(tail);
  Debug::Write(level, line);
}

// A C string of PATH and SUFFIX in fixed room; false when it does not fit.
bool Compose(char (&out)[kPathRoom], std::string_view path, std::string_view suffix) {
  if (path.size() + suffix.size() >= kPathRoom) return false;
  char* at = std::copy(path.begin(), path.end(), out);
  at = std::copy(suffix.begin(), suffix.end(), at);
  *at = '\0';
  return true;
}

// "FOLDER/NAME" as a C string in fixed room; false when it does not fit.
bool ComposeIn(char (&out)[kPathRoom], std::string_view folder, std::string_view name) {
  if (folder.size() + 1 + name.size() >= kPathRoom) return false;
  char* at = std::copy(folder.begin(), folder.end(), out);
  *at++ = '/';
  at = std::copy(name.begin(), name.end(), at);
  *at = '\0';
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A fresh temporary file for PATH, made so that it is neither a planted link nor a file already
// there: "PATH.tmp", or when something that cannot be removed sits at that name (a folder),
// "PATH.1.tmp" and on. The descriptor, or -1 with errno.
int CreateTemporary(std::string_view path, char (&temporary)[kPathRoom]) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = FileStore::IsPrivate(path) ? 0600 : 0666;
  static constexpr std::string_view kSuffixes[] = {".tmp", ".1.tmp", ".2.tmp", ".3.tmp"};
  int error = EEXIST;
  for (std::string_view suffix : kSuffixes) {
    if (!Compose(temporary, path, suffix)) return errno = ENAMETOOLONG, -1;
    int fd = ::open(temporary, kFlags, mode);
    // A leftover of a crash, or something planted: unlink drops the name, never a link's target.
    if (fd < 0 && errno == EEXIST && ::unlink(temporary) == 0) fd = ::open(temporary, kFlags, mode);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST && error != EISDIR && error != EPERM && error != EACCES) break;
  }
  return errno = error, -1;
}

// TEXT replaces the file at PATH whole or not at all: 0, or the error with WHAT naming the step.
// Something at PATH that is not a file (a folder, a FIFO) is refused rather than renamed over.
int ReplaceWhole(std::string_view path, std::string_view text, const char*& what) {
  what = "cannot write";
  char target[kPathRoom], temporary[kPathRoom];
  if (!Compose(target, path, {})) return ENAMETOOLONG;
  struct stat info;
  if (::lstat(target, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return what = "cannot replace", EINVAL;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return errno;
  int error = 0;
  for (size_t at = 0; at < text.size() && !error;) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) at += size_t(n);
  }
  if (!error && ::fsync(fd) != 0) error = errno;  // the text is on the disk before its name is
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary, target) != 0) {
    what = "cannot replace";
    error = errno;
  }
  if (error) ::unlink(temporary);
  return error;
}

std::string_view Reason(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

// Runs on the data writer's thread (or the caller's when nothing is queued).
void WriteToDisk(std::string_view path, std::string_view text, void* context) {
  const char* what = nullptr;
  const int error = ReplaceWhole(path, text, what);
  if (error) Say(LogLevel::Error, what, path, Reason(error));  // the game goes on; the next save tries again
  if (context) static_cast<FileStore::Entry*>(context)->unsaved = error != 0;
  if (!error) Application::DataFolderChanged();  // the browser copies the folder to lasting storage
}

void Hold(FileStore::Entry& e, std::string_view why) {
  e.held = true;
  e.present = false;
  e.fromDisk = false;
  e.text.clear();
  Say(LogLevel::Error, "leaving", e.path, why,
      "; it exists but cannot be read, so it stays untouched and nothing is saved to it until the game restarts");
}

bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The journal: a header line, then per file its name, its size and its text each on a line of
// its own, then "end". Anything short of "end" was never made durable and is dropped.
constexpr std::string_view kJournalHeader = "siren-dash journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";

// The journal of CHANGES into TEXT (reusing its room).
void JournalText(std::span<const FileStore::Change> changes, std::string& text) {
  text.assign(kJournalHeader);
  for (const FileStore::Change& c : changes) {
    char size[24];
    const char* end = std::to_chars(size, size + sizeof size, c.text.size()).ptr;
    text.append(c.name).append("\n").append(size, size_t(end - size)).append("\n").append(c.text).append("\n");
  }
  text.append(kJournalEnd);
}

// "A and B", for the messages of a WriteTogether that fails.
std::string NamesOf(std::span<const FileStore::Change> changes) {
  std::string names;
  for (const FileStore::Change& c : changes) names.append(names.empty() ? "" : " and ").append(c.name);
  return names;
}

// The changes in TEXT (views into it); false when it is not a whole journal.
bool ParseJournal(std::string_view text, std::vector<FileStore::Change>& changes) {
  if (!text.starts_with(kJournalHeader)) return false;
  text.remove_prefix(kJournalHeader.size());
  while (text != kJournalEnd) {
    const size_t nameEnd = text.find('\n');
    if (nameEnd == std::string_view::npos) return false;
    const std::string_view name = text.substr(0, nameEnd);
    text.remove_prefix(nameEnd + 1);
    const size_t sizeEnd = text.find('\n');
    if (!PlainName(name) || sizeEnd == std::string_view::npos || sizeEnd == 0 || sizeEnd > 9) return false;
    size_t size = 0;
    for (char c : text.substr(0, sizeEnd)) {
      if (c < '0' || c > '9') return false;
      size = size * 10 + size_t(c - '0');
    }
    text.remove_prefix(sizeEnd + 1);
    if (text.size() < size + 1 || text[size] != '\n') return false;
    changes.push_back({name, text.substr(0, size)});
    text.remove_prefix(size + 1);
  }
  return !changes.empty();
}

struct FolderLock {
  int fd = -1;
  std::string folder;
  void Release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    folder.clear();
  }
};

FolderLock& TheLock() {
  static FolderLock* lock = new FolderLock;  // held to the very end of the process
  return *lock;
}

}  // namespace

FileStore& FileStore::Instance() {
  // Never destroyed: the data writer may still be landing the last texts while statics go.
  static FileStore* store = [] {
    auto* s = new FileStore;
    s->entries_ = new Entry[kEntries];
    s->journal_.reserve(2 * kRoom + 64);  // a purchase's two records and the journal's lines
    return s;
  }();
  return *store;
}

bool FileStore::IsPrivate(std::string_view name) { return name.ends_with(kPrivateSuffix); }

std::string FileStore::PathOf(std::string_view name) const {
  return Application::persistentDataPath() + "/" + std::string(name);
}

FileStore::Entry* FileStore::Find(std::string_view name) {
  for (size_t i = 0; i < used_; ++i)
    if (entries_[i].name == name) return &entries_[i];
  if (used_ == kEntries || !PlainName(name)) {
    Debug::LogError("the data folder store has no room for " + std::string(name) + "; it is not saved");
    return nullptr;
  }
  Entry& e = entries_[used_++];
  e.name.assign(name);
  e.path = PathOf(name);
  e.text.clear();
  e.text.reserve(kRoom);
  e.loaded = e.present = e.held = e.fromDisk = false;
  e.unsaved = false;
  return &e;
}

FileStore::Entry* FileStore::Load(std::string_view name) {
  Entry* e = Find(name);
  if (!e || e->loaded) return e;
  e->loaded = true;
  const FileReadResult result = ReadRegularFile(e->path, e->text, kMaxFileBytes);
  if (result) {
    e->present = e->fromDisk = true;
  } else if (result.error == FileReadError::kMissing) {
    Say(LogLevel::Warning, "cannot open", e->path, result.Reason());
  } else {
    Say(LogLevel::Warning, "cannot read", e->path, result.Reason());
    Hold(*e, result.Reason());
  }
  return e;
}

std::optional<std::string_view> FileStore::Read(std::string_view name) {
  const Entry* e = Load(name);
  if (!e || !e->present) return std::nullopt;
  return std::string_view(e->text);
}

void FileStore::Replace(Entry& e, std::string_view text) {
  e.unsaved = true;
  if (!Application::DataWriter().Put(e.path, text, WriteToDisk, &e)) WriteToDisk(e.path, text, &e);
}

void FileStore::Write(std::string_view name, std::string_view text) {
  Entry* e = Find(name);
  if (!e) return;
  if (!e->loaded) {
    // Never read: a file that is there is read first, so one that cannot be is held.
    struct stat info;
    if (::lstat(e->path.c_str(), &info) == 0) Load(name);
    e->loaded = true;
  }
  if (journalLeft_) Flush();  // finishes the journal first, or keeps trying
  e->text.assign(text);
  e->present = true;
  e->fromDisk = false;
  if (e->held) {
    e->unsaved = true;  // the session keeps it; the file stays as it was (said when it was held)
    return;
  }
  Replace(*e, e->text);
}

bool FileStore::ReplaceAll(std::span<const Change> changes, std::string_view what) {
  bool ok = true;
  for (const Change& c : changes) {
    const char* step = nullptr;
    const std::string path = PathOf(c.name);
    if (const int error = ReplaceWhole(path, c.text, step)) {
      Say(LogLevel::Error, step, path, Reason(error), what);
      ok = false;
    }
  }
  return ok;
}

bool FileStore::WriteTogether(std::span<const Change> changes) {
  // Nothing here takes from the heap unless it fails: the paths are composed in fixed room, the
  // journal's text reuses the store's own, and the old texts stay in the entries until the end.
  if (journalLeft_) Flush();
  if (journalLeft_) {
    Debug::LogError("cannot save " + NamesOf(changes) + ": an earlier save of two files is not finished yet");
    return false;
  }
  for (const Change& c : changes) {
    Entry* e = Load(c.name);
    if (!e || e->held) {
      Debug::LogError("cannot save " + NamesOf(changes) + " together: " + std::string(c.name) + " cannot be written");
      return false;
    }
  }
  Application::DataWriter().Flush();  // an older text still queued must not land over the new one
  const std::string& folder = Application::persistentDataPath();
  char journalPath[kPathRoom];
  if (!ComposeIn(journalPath, folder, kJournalName)) {
    Debug::LogError("cannot save " + NamesOf(changes) + ": the data folder's path is too long");
    return false;
  }
  const std::string_view journal(journalPath);
  const char* step = nullptr;
  JournalText(changes, journal_);
  if (const int error = ReplaceWhole(journal, journal_, step)) {
    Say(LogLevel::Error, step, journal, Reason(error), "; nothing was saved (" + NamesOf(changes) + " stay as they were)");
    return false;
  }
  SyncFolder(folder);
  Step(0);
  // From here the new pair is durable: the next start finishes it, whatever happens now. The
  // entries keep the old texts until every file is replaced, for a rollback.
  size_t replaced = 0;
  int error = 0;
  for (const Change& c : changes) {
    const Entry* e = Find(c.name);
    if ((error = ReplaceWhole(e->path, c.text, step)) != 0) {
      Say(LogLevel::Error, step, e->path, Reason(error), {});
      break;
    }
    Step(int(++replaced));
  }
  if (error) {
    // Undo the ones replaced, so the old pair stands and the journal can go.
    bool undone = true;
    for (size_t i = 0; i < replaced; ++i) {
      const Entry* e = Find(changes[i].name);
      if (e->present)
        undone = ReplaceWhole(e->path, e->text, step) == 0 && undone;
      else
        undone = ::unlink(e->path.c_str()) == 0 && undone;
    }
    SyncFolder(folder);
    if (undone && ::unlink(journalPath) == 0) {
      SyncFolder(folder);
      Debug::LogError("cannot save " + NamesOf(changes) + "; nothing was saved");
      return false;
    }
    journalLeft_ = true;  // the journal stands for the new pair; finished at the next start or write
    Debug::LogError("cannot finish saving " + NamesOf(changes) + " yet; " + std::string(journal) +
                    " holds them until it can");
  }
  for (size_t i = 0; i < changes.size(); ++i) {
    Entry* e = Find(changes[i].name);
    e->text.assign(changes[i].text);
    e->present = true;
    e->fromDisk = false;
    e->unsaved = journalLeft_;
  }
  if (!journalLeft_) {
    SyncFolder(folder);
    if (::unlink(journalPath) != 0) journalLeft_ = true;
    Step(int(changes.size()) + 1);
  }
  Application::DataFolderChanged();
  return true;
}

void FileStore::SetAside(std::string_view name, std::string_view why) {
  Entry* e = Find(name);
  if (!e || !e->present) return;
  if (e->fromDisk) {
    std::string copy;
    for (int n = 0; n < 100 && copy.empty(); ++n) {
      std::string candidate = e->path + ".corrupt";
      if (n) candidate.append(".").append(std::to_string(n));
      struct stat info;
      if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) copy = std::move(candidate);
    }
    const char* step = "cannot copy to";
    const int error = copy.empty() ? EEXIST : ReplaceWhole(copy, e->text, step);
    if (error) {
      Say(LogLevel::Warning, "cannot keep a copy of", e->path, Reason(error));
      return Hold(*e, why);
    }
    Say(LogLevel::Warning, "ignoring the invalid save file", e->path, why, "; a copy is kept as " + copy);
  }
  e->present = e->fromDisk = false;
  e->text.clear();
}

void FileStore::Delete(std::string_view name) {
  Entry* e = Find(name);
  if (!e || e->held) return;
  Application::DataWriter().Forget(e->path);  // a queued text must not bring it back
  // unlink, unlike std::filesystem::remove, refuses to remove a folder of the same name.
  if (::unlink(e->path.c_str()) != 0 && errno != ENOENT)
    Say(LogLevel::Error, "cannot delete", e->path, std::strerror(errno));
  e->loaded = true;
  e->present = e->fromDisk = false;
  e->text.clear();
  e->unsaved = false;
}

void FileStore::Flush() {
  Application::DataWriter().Flush();
  if (!journalLeft_) return;
  // The journal holds an earlier pair the files did not get; the session's texts are newer.
  const std::string journal = PathOf(kJournalName);
  std::string text;
  std::vector<Change> changes;
  if (!ReadRegularFile(journal, text, kMaxFileBytes) || !ParseJournal(text, changes)) {
    journalLeft_ = false;
    return;
  }
  for (Change& c : changes)
    if (const Entry* e = Find(c.name); e && e->present) c.text = e->text;
  if (!ReplaceAll(changes, " (still kept in the journal)")) return;
  SyncFolder(Application::persistentDataPath());
  if (::unlink(journal.c_str()) != 0) return;
  journalLeft_ = false;
  for (const Change& c : changes)
    if (Entry* e = Find(c.name)) e->unsaved = false;
}

bool FileStore::AllLanded() {
  if (journalLeft_) return false;
  for (size_t i = 0; i < used_; ++i)
    if (entries_[i].unsaved) return false;
  return true;
}

void FileStore::Forget() {
  Application::DataWriter().Flush();
  used_ = 0;
  journalLeft_ = false;
}

void FileStore::Forget(std::string_view name) {
  Application::DataWriter().Flush();
  for (size_t i = 0; i < used_; ++i)
    if (entries_[i].name == name) {
      Entry& e = entries_[i];
      e.loaded = e.present = e.held = e.fromDisk = false;
      e.text.clear();
      e.unsaved = false;
    }
}

void FileStore::FolderChanged() {
  Forget();
  TheLock().Release();
}

void FileStore::Recover() {
  Application::DataWriter().Flush();  // the writer's own temporary files are not leftovers
  const std::string journal = PathOf(kJournalName);
  std::string text;
  const FileReadResult read = ReadRegularFile(journal, text, kMaxFileBytes);
  std::vector<Change> changes;
  if (read && ParseJournal(text, changes)) {
    std::string names;
    for (const Change& c : changes) {
      names.append(names.empty() ? "" : " and ").append(c.name);
      if (Entry* e = Find(c.name)) {
        e->text.assign(c.text);
        e->loaded = e->present = true;
        e->fromDisk = false;
      }
    }
    if (ReplaceAll(changes, " (kept in the journal for the next start)")) {
      SyncFolder(Application::persistentDataPath());
      ::unlink(journal.c_str());
      Debug::Log("finished the interrupted save of " + names);
    } else {
      journalLeft_ = true;
      for (const Change& c : changes)
        if (Entry* e = Find(c.name)) e->unsaved = true;
    }
  } else if (read) {
    // Never made durable, so no file was touched yet: the old texts stand.
    Debug::LogWarning("dropping the unfinished save in " + journal + "; the files it names stay as they were");
    ::unlink(journal.c_str());
  } else if (read.error != FileReadError::kMissing) {
    Say(LogLevel::Error, "leaving", journal, read.Reason(), "; an interrupted save may not be finished");
  }

  namespace fs = std::filesystem;
  const std::string& folder = Application::persistentDataPath();
  std::error_code ec;
  std::vector<std::string> names;  // collected first: removing entries while listing may skip some
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code kindError;
    const bool leftover = name.ends_with(".tmp") &&
                          (name.find(".json") != std::string::npos || name.find(kPrivateSuffix) != std::string::npos ||
                           name.starts_with(kJournalName));
    const fs::file_type kind = it->symlink_status(kindError).type();
    if (leftover && (kind == fs::file_type::regular || kind == fs::file_type::symlink)) names.push_back(std::move(name));
  }
  if (ec) Say(LogLevel::Warning, "cannot list", folder, ec.message());
  for (const std::string& name : names) {
    const std::string path = PathOf(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Say(LogLevel::Error, "cannot delete", path, std::strerror(errno));
  }
}

bool FileStore::LockDataFolder(std::string& error) {
  FolderLock& lock = TheLock();
  const std::string& folder = Application::persistentDataPath();
  if (lock.fd >= 0 && lock.folder == folder) return true;
  lock.Release();
  const std::string path = folder + "/" + kLockName;
  // O_CREAT leaves a lock file that is there as it is; it is never removed (that would race).
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    // A folder we cannot write to still plays; its saves fail and say so.
    Debug::LogWarning("cannot open " + path + ": " + std::strerror(errno) + "; the data folder is not held");
    return true;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Debug::LogWarning(path + " is not a regular file; the data folder is not held");
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      ::close(fd);
      error = "the game is already running with the data folder " + folder +
              "; close it first, or give this one another --data-dir";
      return false;
    }
    Debug::LogWarning("cannot lock " + path + ": " + std::strerror(why) + "; the data folder is not held");
  }
  lock.fd = fd;
  lock.folder = folder;
  return true;
}

}  // namespace engine
