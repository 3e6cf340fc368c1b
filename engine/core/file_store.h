#pragma once
// The data folder's files as the session knows them: the one store under every save (the game's
// records and PlayerPrefs alike).
//
// Each file's last text, once read or written, is kept in memory and answers every later read: the
// session is the only writer while it holds the folder (LockDataFolder), so the disk never has
// anything newer. A write changes the text at once and reaches the disk behind the frame
// (write_behind.h): a fresh temporary file beside it, made exclusively so it never follows a link
// or reuses a file, flushed to the disk, renamed over the old one. A write that fails is logged as
// an error and the session goes on with its text; the next write of the file tries again.
//
// Only a file that does not exist reads as absent and may be replaced. One that exists but cannot
// be read (no permission, an I/O error, a FIFO, a device, a folder, far too large) is held: one
// error says so and nothing is written over it until the next start, so whatever it holds can
// still be recovered. One whose text the reader finds damaged is copied aside first (SetAside).
//
// Files that must change together (the game's purchase: what is owned and what is left) go through
// WriteTogether: a small journal holding both new texts is made durable first, then both files are
// replaced and the journal removed; a journal found at the next start is finished before anything
// is read. A crash at any point leaves the old pair or the new pair.
//
// Main thread only (the disk work runs on the data writer's thread). Reads and writes of texts
// that fit the room a file was first given (4 KB) take nothing from the heap.
#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class FileStore {
 public:
  static constexpr size_t kMaxFileBytes = 1 << 20;  // our own files are a few hundred bytes
  static constexpr const char* kLockName = "siren-dash.lock";
  static constexpr const char* kJournalName = "saves.journal";
  // A file named "*.private" is this machine's own (an account's token, what waits to be sent):
  // made readable by its owner only (0600), and never carried in a replay's saves.
  static constexpr std::string_view kPrivateSuffix = ".private";
  static bool IsPrivate(std::string_view name);

  struct Change {
    std::string_view name;
    std::string_view text;
  };

  // The store of Application::persistentDataPath(); it starts afresh when that changes.
  static FileStore& Instance();

  // NAME's text: what the session last wrote, else the file as first read. Absent when there is no
  // such file, when it is held, or once it was set aside. The view lasts until NAME's next change.
  std::optional<std::string_view> Read(std::string_view name);
  void Write(std::string_view name, std::string_view text);
  // Both (or all) texts become the files' together, durably, before this returns true. False,
  // with an error logged and nothing changed (in memory or on the disk), when they cannot: a held
  // file, a read-only folder, a full disk.
  bool WriteTogether(std::span<const Change> changes);
  // NAME's text, as read from the disk, is damaged (WHY): its bytes are kept as "NAME.corrupt"
  // ("NAME.corrupt.1" and on when that exists), and NAME then reads as absent and may be replaced.
  // When the copy cannot be made NAME is held instead.
  void SetAside(std::string_view name, std::string_view why);
  // A missing file is not an error. A held one stays.
  void Delete(std::string_view name);

  // Waits until every write made so far has landed or failed.
  void Flush();
  // After Flush: every text the session wrote is on the disk (none failed, none held).
  bool AllLanded();
  // Forgets what was read and written (after a Flush), so the next reads go to the disk: a new
  // session on the same folder. Only NAME when given.
  void Forget();
  void Forget(std::string_view name);

  // The start of a session, once the folder is held: finishes an interrupted WriteTogether and
  // removes the temporary files a crash left ("*.json*.tmp", the journal's).
  void Recover();

  // Holds the data folder for this process (flock on "siren-dash.lock" in it) until the folder
  // changes or the process ends. False, with ERROR for the player, when another process holds
  // it; the folder is then left exactly as it was.
  static bool LockDataFolder(std::string& error);

  std::string PathOf(std::string_view name) const;

  // Application calls this when the data folder changes.
  void FolderChanged();

  // For tests of the journal: told at each step of a WriteTogether (0 journal durable, 1..n
  // after the nth file is replaced, n+1 journal removed), so a test can stop a process there.
  using StepObserver = void (*)(int step);
  void SetStepObserver(StepObserver observer) { observer_ = observer; }

  struct Entry;

 private:
  FileStore() = default;
  Entry* Find(std::string_view name);
  Entry* Load(std::string_view name);
  void Replace(Entry& e, std::string_view text);
  bool ReplaceAll(std::span<const Change> changes, std::string_view what);
  void Step(int step) {
    if (observer_) observer_(step);
  }

  static constexpr size_t kEntries = 32;
  Entry* entries_ = nullptr;  // kEntries of them, made once
  size_t used_ = 0;
  std::string journal_;  // a WriteTogether's journal text, in room made once
  bool journalLeft_ = false;  // a WriteTogether could not finish: finish it before the next one
  StepObserver observer_ = nullptr;
};

}  // namespace engine
