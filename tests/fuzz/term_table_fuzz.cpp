// The term table's CSV reader. Oracles: any text loads or is refused with a warning, the same
// way twice; and a table made from the input, written as CSV the way a spreadsheet quotes it,
// loads back term for term.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

using fuzz::Fail;

std::string Quoted(std::string_view cell) {
  std::string out = "\"";
  for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using engine::Localization;

  engine::LogCapture log;
  const bool loaded = Localization::LoadTermsFromText(text, "fuzz.csv");
  const int count = Localization::termCount();
  if (loaded == (log.Count(engine::LogLevel::Warning) == 1)) Fail("a refusal without one warning, or the reverse");
  if (!loaded && count != 0) Fail("a refused table kept terms");
  if (Localization::LoadTermsFromText(text, "fuzz.csv") != loaded || Localization::termCount() != count)
    Fail("the same text loaded differently");

  // Cells split at byte 0x01, three to a row: key, English, Japanese.
  std::vector<std::string> cells(1);
  for (char c : text) {
    if (c == '\x01')
      cells.emplace_back();
    else
      cells.back().push_back(c);
  }
  std::string csv = "Key,English,Japanese\r\n";
  std::map<std::string, std::map<std::string, std::string>> expected;
  for (size_t i = 0; i + 3 <= cells.size(); i += 3) {
    csv += Quoted(cells[i]) + "," + Quoted(cells[i + 1]) + "," + Quoted(cells[i + 2]) + "\n";
    if (cells[i].empty()) continue;
    auto& texts = expected[cells[i]];
    if (!cells[i + 1].empty()) texts["English"] = cells[i + 1];
    if (!cells[i + 2].empty()) texts["Japanese"] = cells[i + 2];
  }
  if (!Localization::LoadTermsFromText(csv, "made.csv")) Fail("a well-quoted table was refused");
  if (Localization::termCount() != int(expected.size())) Fail("terms lost or added");
  for (const std::string language : {"English", "Japanese"}) {
    Localization::SetCurrentLanguage(language);
    for (const auto& [key, texts] : expected) {
      auto in = texts.find(language);
      if (in == texts.end()) in = texts.find("English");
      if (Localization::Get(key) != (in == texts.end() ? key : in->second)) Fail("a term reads wrong");
    }
  }
  Localization::SetCurrentLanguage("English");
  return 0;
}
