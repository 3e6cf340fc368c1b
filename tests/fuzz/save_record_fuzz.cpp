// One save record's reader against any bytes a disk may hold. Built once per record type
// (SIREN_FUZZ_RECORD names it, SIREN_FUZZ_FILE its file). Oracles:
// - what reads writes a text that reads back as the same record and writes the same bytes again;
// - a text our writer made reads back as itself (the input, when it is such a text);
// - what does not read is copied to "NAME.corrupt" byte for byte, and never lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "game/core/career_bests.h"
#include "game/core/coin.h"
#include "game/core/exhaust.h"
#include "game/core/expression.h"
#include "game/core/lead.h"
#include "game/core/level_term.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/random_level.h"
#include "game/core/save_car_id.h"
#include "game/core/save_item.h"
#include "game/core/save_settings.h"
#include "game/core/save_sound_and_music.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

namespace fs = std::filesystem;
using Record = SIREN_FUZZ_RECORD;
constexpr const char* kFile = SIREN_FUZZ_FILE;

// The disk once every save made so far has landed.
std::string ReadRaw(const fs::path& path) {
  game::LocalSave::Flush();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteRaw(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
}

using fuzz::Fail;

// Two folders taken in turn; the store starts afresh with each, so each input meets a store that
// has not seen the file before.
fs::path Folder() {
  static const fs::path base = [] {
    std::string pattern =
        ((fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / "siren-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    engine::Debug::SetStderrEnabled(false);
    return fs::path(pattern);
  }();
  static int turn = 0;
  const fs::path folder = base / ((turn ^= 1) ? "a" : "b");
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::LocalSave::Flush();  // nothing of the last input still lands in a folder about to go
  const fs::path folder = Folder();
  engine::Application::SetPersistentDataPath(folder.string());
  const fs::path file = folder / kFile;
  WriteRaw(file, data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);

  Record record{};
  if (!game::LocalSave::Read(kFile, record)) {
    if (ReadRaw(file) != input) Fail("an unreadable file was changed");
    if (size > engine::FileStore::kMaxFileBytes) return 0;  // held as it is, not copied
    if (ReadRaw(fs::path(file).concat(".corrupt")) != input) Fail("the copy aside differs from the file");
    game::LocalSave::Write(kFile, Record{});
    if (ReadRaw(fs::path(file).concat(".corrupt")) != input) Fail("the copy aside was lost");
    return 0;
  }
  game::LocalSave::Write(kFile, record);
  const std::string written = ReadRaw(file);
  engine::FileStore::Instance().Forget();  // read back from the disk, not from the session's memory
  Record again{};
  if (!game::LocalSave::Read(kFile, again)) Fail("our own text does not read");
  if (!(again == record)) Fail("our own text reads as another record");
  game::LocalSave::Write(kFile, again);
  if (ReadRaw(file) != written) Fail("the same record wrote other bytes");
  if (written.empty() || written.back() != '\n' || written.find('\n') != written.size() - 1 ||
      written.find(' ') != std::string::npos)
    Fail("not one compact line");
  if (fs::exists(fs::path(file).concat(".tmp"))) Fail("a temporary file was left");
  return 0;
}
