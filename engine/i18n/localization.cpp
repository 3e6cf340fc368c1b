/*
 * Turns CSV text into a nested map, key to language to text, and answers lookups from it. Loading
 * runs ParseCsv for rows and then BuildTable for the map, and the result replaces the shared
 * State's terms only when both succeed. Lookups try the current language, then English, then fall
 * back to the key. Each operation that changes the terms or the language also raises the version.
 */
#include "engine/i18n/localization.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace engine {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;  // language → text
using Table = std::map<std::string, Texts, std::less<>>;        // key → texts

struct State {
  Table terms;
  std::string current = "English";
  std::set<std::string, std::less<>> reported;  // missing keys already warned about
  uint64_t version = 0;                         // grows with every change of language or table
};

// Built on the first call, so it is ready even if another file's static initialiser asks for a
// term.
State& Global() {
  static State state;
  return state;
}

using Row = std::vector<std::string>;

// RFC 4180 with the leniency spreadsheets need: CRLF or LF, a UTF-8 byte-order mark, blank lines,
// a quote inside an unquoted field taken literally. Fails on an unterminated quoted field or text
// after a closing quote; `error` says where.
bool ParseCsv(std::string_view text, std::vector<Row>& rows, std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Row row;
  std::string field;
  // closed means the current field's closing quote has been read; only a comma, a line break or
  // the end of the text may follow.
  bool inQuotes = false, closed = false;
  auto endField = [&] {
    row.push_back(std::move(field));
    field.clear();
    closed = false;
  };
  auto endRow = [&] {
    endField();
    // A blank line parses as one empty field and is dropped here. Row numbers in errors therefore
    // count kept rows, not lines of the file.
    if (row.size() > 1 || !row[0].empty()) rows.push_back(std::move(row));
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Inside quotes, commas and line breaks are plain text and a doubled quote yields one: "a
    // ""b""" becomes a "b".
    if (inQuotes) {
      if (c != '"')
        field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"')
        field += text[++i];
      else
        inQuotes = false, closed = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else if (closed) {
      error = "text after a closing quote in row " + std::to_string(rows.size() + 1);
      return false;
    } else if (c == '"' && field.empty()) {
      inQuotes = true;
    } else {
      field += c;
    }
  }
  if (inQuotes) {
    error = "a quoted field is never closed (row " + std::to_string(rows.size() + 1) + ")";
    return false;
  }
  // Ends a last row that has no line break after it; text ending in a line break adds no extra
  // row.
  if (!field.empty() || !row.empty() || closed) endRow();
  return true;
}

// Needs rows with at least one field each, as ParseCsv produces. A failure can leave the table
// partly filled, so callers pass a scratch one.
bool BuildTable(const std::vector<Row>& rows, Table& table, std::string& error) {
  if (rows.empty() || rows[0].size() < 2 || rows[0][0] != "Key") {
    error = "the first row must be \"Key,English,...\"";
    return false;
  }
  const Row& languages = rows[0];
  for (size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (row.size() > languages.size()) {
      error = "row " + std::to_string(r + 1) + " has more fields than the first row";
      return false;
    }
    if (row[0].empty()) continue;
    Texts& texts = table[row[0]];
    // Short rows are fine. When a key appears twice, later non-empty cells win and empty ones
    // leave the earlier text in place.
    for (size_t col = 1; col < row.size(); ++col)
      if (!row[col].empty()) texts[languages[col]] = row[col];
  }
  return true;
}

}  // namespace

void Localization::LoadTerms(const std::string& csvPath) {
  State& s = Global();
  // Counted before reading, because a failed read has still emptied the table. A successful read
  // counts twice, as LoadTermsFromText adds its own.
  ++s.version;
  s.terms.clear();
  s.reported.clear();
  std::string content;
  if (const FileReadResult read = ReadRegularFile(csvPath, content, kMaxAssetBytes); !read) {
    Debug::LogWarning("Localization: cannot read " + csvPath + ": " + read.Reason() + "; every term shows its key");
    return;
  }
  LoadTermsFromText(content, csvPath);
}

bool Localization::LoadTermsFromText(std::string_view csv, std::string_view sourceName) {
  State& s = Global();
  ++s.version;
  s.terms.clear();
  s.reported.clear();
  std::vector<Row> rows;
  Table table;
  std::string error;
  if (!ParseCsv(csv, rows, error) || !BuildTable(rows, table, error)) {
    Debug::LogWarning("Localization: " + std::string(sourceName) + " is malformed (" + error +
                      "); every term shows its key");
    return false;
  }
  s.terms = std::move(table);
  return true;
}

void Localization::SetTerm(std::string key, std::string language, std::string text) {
  ++Global().version;
  Global().terms[std::move(key)][std::move(language)] = std::move(text);
}

void Localization::Clear() {
  ++Global().version;
  Global().terms.clear();
  Global().reported.clear();
}

void Localization::SetCurrentLanguage(std::string name) {
  ++Global().version;
  Global().current = std::move(name);
}

uint64_t Localization::version() { return Global().version; }

const std::string& Localization::currentLanguage() { return Global().current; }

std::string Localization::Get(std::string_view key) { return std::string(Text(key)); }

// A view into the table lasts until that text is set again or the table is cleared or reloaded;
// adding other terms does not disturb it.
std::string_view Localization::Text(std::string_view key) {
  State& s = Global();
  auto term = s.terms.find(key);
  if (term == s.terms.end()) {
    // The set is searched with the view first, so a repeated miss builds no string.
    if (s.reported.find(key) == s.reported.end()) {
      s.reported.emplace(key);
      Debug::LogWarning("Localization: no term \"" + std::string(key) + "\"; the key is shown instead");
    }
    return key;
  }
  // An empty text counts as absent: with Japanese current and only English filled in, the English
  // text is returned.
  for (std::string_view language : {std::string_view(s.current), std::string_view("English")})
    if (auto text = term->second.find(language); text != term->second.end() && !text->second.empty())
      return text->second;
  // The term exists but has no usable text, so the key is returned without a warning.
  return key;
}

int Localization::termCount() { return int(Global().terms.size()); }

void Localization::ForEachText(const std::function<void(std::string_view)>& visit) {
  // The visitor must not clear or reload the table, since that would destroy the map being walked.
  for (const auto& [key, texts] : Global().terms) visit(Text(key));
}

}  // namespace engine
