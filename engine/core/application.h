#pragma once
// Where the app keeps its private files, and facts about the device it runs on.
#include <string>

namespace engine {

class WriteBehind;

class Application {
 public:
  // The persistent data folder; created on first use. Set from --data-dir, else the XDG default.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The default folder: $XDG_DATA_HOME/siren-dash, else ~/.local/share/siren-dash.
  static std::string DefaultDataPath();
  // Whatever writes into the data folder calls this once a change has landed; the platform may
  // listen (the browser build copies the folder to IndexedDB). One listener; null for none.
  static void DataFolderChanged();
  static void SetDataFolderListener(void (*listener)());
  // Writes files into the data folder behind the frame (write_behind.h). It is flushed before the
  // data folder changes and when the engine shuts down.
  static WriteBehind& DataWriter();

  // The system language as a name ("English", "ChineseSimplified", "Chinese", "Japanese",
  // or another language's name); read from the process locale unless overridden (--lang).
  static std::string systemLanguage();
  static void SetSystemLanguage(std::string name);
  // Maps a POSIX locale string ("zh_CN.UTF-8", "ja_JP", "C") to a language name.
  static std::string LanguageFromLocale(const std::string& locale);

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
