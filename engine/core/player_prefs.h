#pragma once
// A small key-value preference store: "PlayerPrefs.json" in the data folder, one JSON object of
// ints, floats and strings, kept by the data folder's file store (file_store.h). Read when first
// used; every change is written whole, behind the frame. A file that is not a JSON object reads as
// empty with a warning and is kept as "PlayerPrefs.json.corrupt"; one that cannot be read (a FIFO,
// a folder) is left untouched and the values live for the session only; a value of the wrong
// kind reads as the default.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "PlayerPrefs.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Forgets what was read, so the next use reads the file again (after the data folder changes).
  // The session's own writes land first.
  static void Reload();
};

}  // namespace engine
