#pragma once
// The player's progress in one file they keep themselves (a browser may evict its storage): every
// saved record in one JSON object,
//   {"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":120},...}}
// Import checks the whole file before anything changes: each record must be one the game saves
// and read as it would from its own file. Then all of them become the saves together (the file
// store's journal), or none does; records the file does not hold stay as they are.
#include <string>
#include <string_view>

namespace game {

class ProgressFile {
 public:
  ProgressFile() = delete;

  static constexpr size_t kMaxBytes = 1 << 20;  // a real export is a few kilobytes

  // The saved records as one text; a record that is missing or damaged is left out.
  static std::string Export();
  // False, with WHY for the player and the saves untouched, when TEXT is refused.
  static bool Import(std::string_view text, std::string& why);

  // The same through a file. The export replaces PATH only once its whole text is written.
  static bool ExportTo(const std::string& path, std::string& error);
  static bool ImportFrom(const std::string& path, std::string& error);
};

}  // namespace game
