#pragma once
// The saved records: each a small JSON file in the persistent data folder (its text is
// record_codec.h's), kept by the data folder's file store (engine/core/file_store.h). Static
// operations only. Never throws.
//
// The store answers every read from the session's own texts: once a record is read or written its
// last text is kept in memory, so the game sees what the player did even when the disk refuses
// it, and play reads no file after the first time. Writes reach the disk behind the frame, each
// through a fresh temporary file that is flushed and renamed; a write that fails is an error in
// the log and the next one tries again.
//
// Only a file that does not exist reads as absent and may then be replaced. One that exists but
// cannot be read (no permission, an I/O error, a FIFO, a device, a folder, far too large) is held:
// one error says so and nothing is written over it until the game restarts. One that holds no
// valid JSON for its record is first copied to "NAME.corrupt" (numbered when one is there).
//
// Get and Write of every record our writer makes take no memory from the heap, bar the lists a
// Get must return; Read into a list that has the room takes none either. Play may call them as
// often as it likes.
//
// Durability: the flush (fsync) before the rename makes a power loss leave the old text or the new
// one, never an empty or torn file. The folder is not flushed after a plain write's rename, so a
// power loss can still undo the last few seconds of them (a coin or a level less, never a damaged
// file). What each costs is measured by bench/save_durability_bench.cpp.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LocalSave {
 public:
  LocalSave() = delete;

  // The record in FILENAME, or absent when the file is missing (a warning), held, or holds no
  // valid JSON for T (a warning; the file is copied aside). Keys missing keep T's defaults.
  template <class T>
  static std::optional<T> Get(std::string_view FileName);

  // Get into RECORD, which a list reuses; false, RECORD as newly made, when Get would be absent.
  template <class T>
  static bool Read(std::string_view FileName, T& record);

  // The record's text becomes FILENAME's at once (every Get sees it); the disk follows behind the
  // frame. A held file is not written at all.
  template <class T>
  static void Write(std::string_view FileName, const T& FileContents);

  // Two records that must change together (a purchase: the items owned and the balance): both are
  // on the disk, durably, when this returns true. False, with an error in the log, when they
  // cannot be, and then neither record changes, not even in memory.
  template <class A, class B>
  static bool WriteTogether(std::string_view nameA, const A& a, std::string_view nameB, const B& b);

  // Waits until every Write made so far is on the disk (or has failed and said so).
  static void Flush();
  // After Flush: every record written this session reached the disk.
  static bool AllLanded();

  // A missing file is not an error; any other failure is logged as an error. A Write of it still
  // queued is dropped.
  static void DeleteFile(std::string_view FileName);
  // Deletes every file directly inside the data folder whose name contains ".json".
  static void DeleteAll();
  // Reads FILENAME's text now (a load does, for every record), so play's first Get of it
  // touches no disk.
  static void Prefetch(std::string_view FileName);
  // The start of a session: finishes a purchase a crash interrupted and deletes the temporary
  // files a crash left in the data folder.
  static void Recover();

  // "{0}//{1}": the persistent data folder, two slashes, the file name.
  static std::string PathOf(std::string_view FileName);
};

}  // namespace game
