/*
 * Turns records into JSON text and back, and passes that text to the engine's file store under the
 * bare file name. Read does the decoding and Get wraps it in an optional; Write and WriteTogether
 * encode on the stack before calling the store. The remaining operations forward to the store,
 * except that DeleteAll lists the folder itself.
 */
#include "game/core/local_save.h"

#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "game/core/record_codec.h"
#include "game/core/saved_records.h"

namespace game {
namespace {

engine::FileStore& Store() { return engine::FileStore::Instance(); }

// Back to a newly made T; a list keeps its room.
template <class T>
void Reset(T& value) {
  value = T{};
}
template <class T>
void Reset(std::vector<T>& list) {
  list.clear();
}

}  // namespace

std::string LocalSave::PathOf(std::string_view FileName) {
  // A folder "/data/save" and "Coin.json" give "/data/save//Coin.json". The store calls below take
  // the bare name, not this path.
  return engine::Application::persistentDataPath() + "//" + std::string(FileName);
}

template <class T>
bool LocalSave::Read(std::string_view FileName, T& record) {
  const std::optional<std::string_view> text = Store().Read(FileName);
  // Resetting keeps a reused record from showing its earlier contents as if they had been read.
  // Nothing is set aside here, since there is no text to blame.
  if (!text) return Reset(record), false;
  std::string why;
  if (DecodeRecord(*text, record, why)) return true;
  Store().SetAside(FileName, why);
  return false;
}

template <class T>
std::optional<T> LocalSave::Get(std::string_view FileName) {
  T record{};
  if (!Read(FileName, record)) return std::nullopt;
  return record;
}

template <class T>
void LocalSave::Write(std::string_view FileName, const T& FileContents) {
  // The encoded text may lie in either of these, so both must live until the store call returns.
  char buffer[kRecordTextBytes];
  std::string spill;
  Store().Write(FileName, EncodeRecord(FileContents, buffer, spill));
}

// Instantiated below for one pair in one order, the item list first and the coins second; the
// reverse order would not link.
template <class A, class B>
bool LocalSave::WriteTogether(std::string_view nameA, const A& a, std::string_view nameB, const B& b) {
  // Each record needs its own buffer because both texts are in use during the one store call.
  char bufferA[kRecordTextBytes], bufferB[kRecordTextBytes];
  std::string spillA, spillB;
  const engine::FileStore::Change changes[] = {{nameA, EncodeRecord(a, bufferA, spillA)},
                                               {nameB, EncodeRecord(b, bufferB, spillB)}};
  return Store().WriteTogether(changes);
}

void LocalSave::DeleteFile(std::string_view FileName) { Store().Delete(FileName); }

void LocalSave::DeleteAll() {
  namespace fs = std::filesystem;
  Flush();  // a file still queued is not listed yet
  const std::string& folder = engine::Application::persistentDataPath();
  std::error_code ec;
  std::vector<std::string> names;  // collected first: removing entries while listing may skip some
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    std::string name = it->path().filename().string();
    // The name need only contain ".json", so "Coin.json.corrupt" goes too. An entry whose kind
    // cannot be determined counts as a file.
    if (!it->is_directory(kindError) && name.find(".json") != std::string::npos) names.push_back(std::move(name));
  }
  // A listing that fails part way still has the names gathered so far deleted.
  if (ec) engine::Debug::LogWarning("cannot list " + folder + ": " + ec.message());
  for (const std::string& name : names) DeleteFile(name);
}

void LocalSave::Prefetch(std::string_view FileName) { Store().Read(FileName); }

void LocalSave::Recover() { Store().Recover(); }

void LocalSave::Flush() { Store().Flush(); }

bool LocalSave::AllLanded() { return Store().AllLanded(); }

#define SIREN_SAVED_TYPE(T)                                      \
  template bool LocalSave::Read<T>(std::string_view, T&);        \
  template std::optional<T> LocalSave::Get<T>(std::string_view); \
  template void LocalSave::Write<T>(std::string_view, const T&);
// The template bodies are visible only in this source file, so a record type absent from this list
// compiles at its caller but fails to link.
SIREN_FOR_EACH_SAVED_RECORD(SIREN_SAVED_TYPE)
#undef SIREN_SAVED_TYPE

// The purchase: the items owned and the balance.
template bool LocalSave::WriteTogether<std::vector<SaveItem>, Coin>(std::string_view, const std::vector<SaveItem>&,
                                                                    std::string_view, const Coin&);

}  // namespace game
