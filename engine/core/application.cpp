/*
 * Keeps process-wide settings in one state object made on first use. The data folder is settled
 * and created when first asked for, and setting another path clears the ready flag so that the
 * next request creates that one. The language comes from the override if there is one, else from
 * the locale variables, matched by prefix.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/write_behind.h"

namespace engine {
namespace {

struct AppState {
  std::string dataPath;
  bool dataPathReady = false;
  std::string language;
  bool languageSet = false;
  int targetFrameRate = -1;
  void (*dataFolderListener)() = nullptr;
};

// Never destroyed: the data folder's writer finishes its last saves while statics are going.
AppState& State() {
  static AppState* state = new AppState;
  return *state;
}

}  // namespace

std::string Application::DefaultDataPath() {
  // An empty variable counts as unset; otherwise the folder would become /siren-dash at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/siren-dash";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/siren-dash";
  return "siren-dash-data";
}

const std::string& Application::persistentDataPath() {
  AppState& s = State();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  if (!s.dataPathReady) {
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Debug::LogError("cannot create data folder " + s.dataPath + ": " + ec.message());
    // Set even when creation failed, so the error is logged once per path and callers still get
    // the path.
    s.dataPathReady = true;
  }
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  FileStore::Instance().FolderChanged();  // what was written for the old folder lands there
  // An empty path brings back the default, which persistentDataPath fills in on its next call.
  State().dataPath = std::move(path);
  State().dataPathReady = false;
}

WriteBehind& Application::DataWriter() {
  static WriteBehind writer;
  return writer;
}

void Application::DataFolderChanged() {
  if (State().dataFolderListener) State().dataFolderListener();
}

void Application::SetDataFolderListener(void (*listener)()) { State().dataFolderListener = listener; }

std::string Application::LanguageFromLocale(const std::string& locale) {
  // A reverse search from position 0 can match only at the start, which makes it a prefix test.
  auto starts = [&](const char* prefix) { return locale.rfind(prefix, 0) == 0; };
  // "zh_TW.UTF-8" gives "Chinese", while "zh_CN" and a bare "zh" give "ChineseSimplified".
  if (starts("zh")) {
    // Traditional script regions get "Chinese"; the mainland and Singapore the simplified one.
    if (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
        locale.find("MO") != std::string::npos || locale.find("Hant") != std::string::npos)
      return "Chinese";
    return "ChineseSimplified";
  }
  if (starts("ja")) return "Japanese";
  if (starts("en") || locale.empty() || locale == "C" || locale == "POSIX" || starts("C.")) return "English";
  if (starts("de")) return "German";
  if (starts("fr")) return "French";
  if (starts("es")) return "Spanish";
  if (starts("ko")) return "Korean";
  if (starts("ru")) return "Russian";
  return "Unknown";
}

std::string Application::systemLanguage() {
  AppState& s = State();
  // Tests the flag, not the text, so an override with an empty name still counts.
  if (s.languageSet) return s.language;
  // The POSIX order of precedence: the first variable that is not empty decides, even if it maps
  // to "Unknown".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
  return "English";
}

void Application::SetSystemLanguage(std::string name) {
  State().language = std::move(name);
  State().languageSet = true;
}

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
