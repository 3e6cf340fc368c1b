#pragma once
// The term table: a text per key and language. Loaded from a CSV whose first row names the columns,
// "Key,English,ChineseSimplified,Chinese,Japanese" (more language columns are fine); fields may be
// quoted, with commas, line breaks and doubled quotes inside. An empty cell is an untranslated term.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Localization {
 public:
  // Replaces the table with the file's terms. A missing or malformed file logs a warning and leaves
  // the table empty.
  static void LoadTerms(const std::string& csvPath);
  // The same from the file's text; SOURCENAME names it in the warning. False when malformed.
  static bool LoadTermsFromText(std::string_view csv, std::string_view sourceName);
  static void SetTerm(std::string key, std::string language, std::string text);
  static void Clear();

  // "English" until set; any name is accepted (unknown ones fall back to English).
  static void SetCurrentLanguage(std::string name);
  static const std::string& currentLanguage();

  // The term in the current language, else in English, else the key itself. A key the table does
  // not hold is logged as a warning the first time it is asked for.
  static std::string Get(std::string_view key);
  // The same without a copy: a view into the table, or KEY itself for a missing term (so it lives
  // as long as the caller's key). Allocates nothing once the key has been seen.
  static std::string_view Text(std::string_view key);
  static int termCount();
  // Calls `visit` with every term's text as Text would answer it in the current language.
  static void ForEachText(const std::function<void(std::string_view)>& visit);
  // Grows whenever the language or the table changes: a shown text is stale once it differs.
  static uint64_t version();
};

}  // namespace engine
