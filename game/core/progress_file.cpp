/*
 * Gathers the saved records into one JSON text and takes such a text apart again. The kRecords
 * table drives both directions: Export asks each entry for its current text, and Import looks up
 * each name it finds and passes the value through the game's own decoder and encoder. ExportTo and
 * ImportFrom add the file handling around them and turn a failure into a message that names the
 * path.
 */
#include "game/core/progress_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/file_store.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/record_codec.h"
#include "game/core/saved_records.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kGame = "siren-dash";
constexpr int kFormat = 1;
// Our records nest two deep; far deeper is someone's attempt on the reader's stack.
constexpr int kMaxDepth = 16;

// One saved record: its file, the current text if there is one, and the check of an imported text.
struct RecordKind {
  std::string_view file;
  // Plain function pointers let records of different types share one table; Kind fills both from
  // the same T.
  bool (*current)(std::string_view file, std::string& text);
  bool (*canonical)(std::string_view text, std::string& out, std::string& why);
};

template <class T>
std::string Encoded(const T& record) {
  // EncodeRecord returns a view into one of these two locals, SPILL when the text outgrows the
  // buffer, so the result is copied before they go.
  char buffer[kRecordTextBytes];
  std::string spill;
  return std::string(EncodeRecord(record, buffer, spill));
}

template <class T>
bool Current(std::string_view file, std::string& text) {
  T record{};
  if (!LocalSave::Read(file, record)) return false;
  text = Encoded(record);
  return true;
}

// TEXT read as the game reads its own file, then written as the game writes it.
template <class T>
bool Canonical(std::string_view text, std::string& out, std::string& why) {
  // Starting from defaults, fields the text lacks keep them, and keys the record does not know are
  // dropped: for Coin, {"CoinCount":120,"x":1} comes out as {"CoinCount":120} and a line break.
  T record{};
  if (!DecodeRecord(text, record, why)) return false;
  out = Encoded(record);
  return true;
}

template <class T>
constexpr RecordKind Kind(std::string_view file) {
  return {file, &Current<T>, &Canonical<T>};
}

// The order here is the order in the exported file. Import refuses names not listed, so a build
// without a newly added entry rejects files that contain it.
const RecordKind kRecords[] = {
    Kind<Coin>(GameConst::FileName_Coin),
    Kind<Lead>(GameConst::FileName_Lead),
    Kind<LocalLevel>(GameConst::FileName_LocalLevel),
    Kind<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm),
    Kind<RandomLevel>(GameConst::FileName_RandomLevel),
    Kind<SaveSoundAndMusic>(GameConst::FileName_SoundManager),
    Kind<SaveCarID>(GameConst::FileName_CarId),
    Kind<Expression>(GameConst::FileName_Expression),
    Kind<Exhaust>(GameConst::FileName_Exhaust),
    Kind<std::vector<SaveItem>>(GameConst::FileName_Shop),
    Kind<CareerBests>(GameConst::FileName_CareerBests),
};

const RecordKind* KindOf(std::string_view file) {
  for (const RecordKind& k : kRecords)
    if (k.file == file) return &k;
  return nullptr;
}

// How deep brackets nest in TEXT, outside strings; stops counting past LIMIT.
int NestingDepth(std::string_view text, int limit) {
  // Brackets inside strings do not count: {"a":"[["} gives 1.
  int depth = 0, most = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '{' || c == '[') most = std::max(most, ++depth);
    if (c == '}' || c == ']') --depth;
    if (most > limit) break;
  }
  return most;
}

bool Refuse(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

}  // namespace

std::string ProgressFile::Export() {
  // With nothing saved this stays an empty object, and Import refuses such a file as holding no
  // progress.
  Json records = Json::object();
  std::string text;
  for (const RecordKind& k : kRecords)
    if (k.current(k.file, text)) records[std::string(k.file)] = Json::parse(text, nullptr, false);
  Json all = Json::object();
  all["game"] = kGame;
  all["progress"] = kFormat;
  all["records"] = std::move(records);
  return all.dump(1) + "\n";
}

bool ProgressFile::Import(std::string_view text, std::string& why) {
  // Size and depth are tested on the raw text, ahead of the parser and of dump below, which
  // recurses into nested values. The file's own two levels count too: an exported LevelTerm list
  // reaches 4, well under the limit.
  if (text.size() > kMaxBytes) return Refuse(why, "it is far too large to be a progress file");
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) return Refuse(why, "it is not a Siren Dash progress file");
  const Json all = Json::parse(text, nullptr, false);
  if (all.is_discarded() || !all.is_object()) return Refuse(why, "it is not a Siren Dash progress file (no JSON object)");
  // The type is tested before get_ref, which throws on a mismatch. This check precedes the
  // format's, so a foreign file is not blamed on the game's version.
  const auto game = all.find("game");
  if (game == all.end() || !game->is_string() || game->get_ref<const std::string&>() != kGame)
    return Refuse(why, "it is not a Siren Dash progress file");
  const auto format = all.find("progress");
  if (format == all.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    return Refuse(why, "it was made by another version of the game, which this one cannot read");
  const auto records = all.find("records");
  if (records == all.end() || !records->is_object() || records->empty())
    return Refuse(why, "it holds no progress");
  // Every record checked before any is written.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [name, value] : records->items()) {
    const RecordKind* kind = KindOf(name);
    if (!kind) return Refuse(why, "it holds '" + name + "', which is no record of this game");
    std::string canonical, bad;
    // What will be stored is the re-encoded text, not the file's own wording.
    if (!kind->canonical(value.dump(), canonical, bad)) return Refuse(why, name + " in it is damaged: " + bad);
    texts.emplace_back(name, std::move(canonical));
  }
  std::vector<engine::FileStore::Change> changes;
  for (const auto& [name, record] : texts) changes.push_back({name, record});
  if (!engine::FileStore::Instance().WriteTogether(changes))
    return Refuse(why, "the saves cannot be written (see the log); nothing was changed");
  return true;
}

bool ProgressFile::ExportTo(const std::string& path, std::string& error) {
  const std::string text = Export();
  const std::string part = path + ".part";
  {
    // The enclosing block closes the stream before the rename; some platforms will not rename an
    // open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, because a full disk may show only when buffered bytes are written,
    // and the destructor would swallow that error.
    out.flush();
    if (!out) {
      error = "cannot write " + part;
      std::remove(part.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    std::remove(part.c_str());
    return false;
  }
  return true;
}

bool ProgressFile::ImportFrom(const std::string& path, std::string& error) {
  std::error_code ec;
  // A FIFO or a device would never end; a folder is no file.
  const auto status = std::filesystem::status(path, ec);
  // status follows links, so a link to a plain file is accepted.
  if (ec || !std::filesystem::is_regular_file(status)) {
    error = "cannot import " + path + ": " +
            (!std::filesystem::exists(status) ? std::string("no such file") : std::string("it is not a plain file"));
    return false;
  }
  // Import tests the limit as well, but here it has to come before the buffer is allocated. A file
  // of exactly kMaxBytes still passes.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBytes) {
    error = "cannot import " + path + ": " + (ec ? ec.message() : std::string("it is far too large to be a progress file"));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(size_t(size), '\0');
  // Also fails when the file could not be opened or has shrunk since it was measured. An empty
  // file reads fine, and Import then refuses it as no JSON object.
  if (!in.read(text.data(), std::streamsize(text.size()))) {
    error = "cannot read " + path;
    return false;
  }
  std::string why;
  if (!Import(text, why)) {
    error = "cannot import " + path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace game
