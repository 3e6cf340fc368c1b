#pragma once
// The save store: records as small JSON files in the persistent data folder. Static operations
// only; nothing is cached, so every Get reads the file again (or the text of a Write not yet on
// the disk). Never throws.
//
// T is one of the saved records (Coin, Lead, LocalLevel, RandomLevel, SaveSoundAndMusic,
// SaveCarID, Expression, Exhaust) or a list of them (std::vector<LevelTerm>,
// std::vector<SaveItem>); another type does not link.
//
// Get and Write of every record our writer makes take no memory from the heap, bar the lists a
// Get must return; Read into a list that has the room takes none either. Play may call them as
// often as it likes.
//
// Only a file that does not exist reads as absent and may then be replaced. One that exists but
// cannot be read (no permission, an I/O error, a FIFO, a device, a folder, far too large) is held:
// one error says so and no Write touches it until the game restarts, so whatever it holds can
// still be recovered. One that holds no valid JSON for its record is first copied to
// "NAME.corrupt" (held instead if that copy fails).
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LocalSave {
 public:
  LocalSave() = delete;

  // The record in FILENAME, or absent with a warning in the log when the file is missing,
  // unreadable or holds no valid JSON for T (wrong shape, a value of the wrong kind, an
  // integer out of 32-bit range). Keys missing from the file keep T's defaults. A UTF-8
  // byte-order mark is skipped; line breaks are dropped before parsing.
  template <class T>
  static std::optional<T> Get(std::string_view FileName);

  // Get into RECORD, which a list reuses; false, RECORD as newly made, when Get would be absent.
  template <class T>
  static bool Read(std::string_view FileName, T& record);

  // Compact JSON, keys in declaration order, then one line feed. The text is written behind the
  // frame, on the save writer's thread (engine/core/write_behind.h): Get sees it at once, and
  // Flush waits until it is on the disk, which a normal exit does too. It goes to a new temporary
  // file beside the old one (never through a link, never into a file that is already there), is
  // flushed to the disk and renamed over it: a write that fails is logged as an error and leaves
  // the old file as it was; a held file (see above) is not written at all.
  //
  // Durability: the flush (fsync) makes a power loss leave the old text or the new one, never an
  // empty or torn file, on any file system. The folder is not flushed after the rename, so a power
  // loss can still undo the renames of the last few seconds: the player then finds an earlier save (a
  // coin or a level less), never a damaged one. Measured by bench/save_durability_bench.cpp on this
  // machine's ext4 disk (median per save): 85 us renaming only, 230 us with the flush, 430 us
  // flushing the folder too; with the machine busy, 283, 532 and 706 us. That is why it is written
  // behind the frame. A crash loses at most the texts still queued, a few milliseconds of them.
  template <class T>
  static void Write(std::string_view FileName, const T& FileContents);

  // Waits until every Write made so far is on the disk (or has failed and said so).
  static void Flush();

  // A missing file is not an error; any other failure is logged as an error. A Write of it still
  // queued is dropped.
  static void DeleteFile(std::string_view FileName);
  // Deletes every file directly inside the data folder whose name contains ".json".
  static void DeleteAll();
  // Deletes the temporary files a crash in the middle of a Write left in the data folder.
  static void RemoveLeftovers();

  // "{0}//{1}": the persistent data folder, two slashes, the file name.
  static std::string PathOf(std::string_view FileName);
};

}  // namespace game
