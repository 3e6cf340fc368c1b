// What the page around the canvas calls into the game: the progress export and import behind its
// buttons, and where START and the HUD's corner buttons are laid out (the page shows its progress
// button only on the start screen; its checks tap what they find). Answers go
// to Module.sirenProgress and Module.sirenHud.
#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helper.h"
#include "game/core/progress_file.h"
#include "game/ui/ui_manager.h"

// clang-format off
EM_JS(void, siren_web_progress_result, (int ok, const char* message), {
  Module.sirenProgress = {ok: ok != 0, message: UTF8ToString(message)};
});
EM_JS(void, siren_web_hud, (const char* json), { Module.sirenHud = JSON.parse(UTF8ToString(json)); });
// clang-format on

namespace {

// The page hands files over through these, in the game's in-memory file system.
const char* const kExportFile = "/tmp/siren-dash-progress.json";
const char* const kImportFile = "/tmp/siren-dash-import.json";

void Answer(bool ok, const std::string& message) { siren_web_progress_result(ok ? 1 : 0, message.c_str()); }

// NAME's rectangle (inside PANEL when given) in canvas pixels from the lower-left corner, as JSON;
// null when not shown.
std::string RectOf(const char* panel, const char* name) {
  game::UIManager* ui = game::UIManager::Instance();
  engine::Transform* t = ui ? ui->transform() : nullptr;
  if (t && panel) t = game::Helper::FindChild(t, panel);
  if (t) t = game::Helper::FindChild(t, name);
  if (!t || !t->gameObject()->activeInHierarchy()) return "null";
  const engine::Rect r = engine::WidgetScreenRect(*t->gameObject(), engine::ScreenSize());
  return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height) + "]";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int siren_export_progress() {
  std::string error;
  const bool ok = game::ProgressFile::ExportTo(kExportFile, error);
  Answer(ok, ok ? kExportFile : error);
  return ok;
}

// The page put the picked file there, its size already checked.
EMSCRIPTEN_KEEPALIVE int siren_import_progress() {
  std::ifstream in(kImportFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  const bool ok = game::ProgressFile::Import(text.str(), why);
  Answer(ok, ok ? "Progress imported." : "Not imported: " + why + ". Your progress is as it was.");
  return ok;
}

EMSCRIPTEN_KEEPALIVE void siren_publish_hud() {
  const engine::Vec2 screen = engine::ScreenSize();
  const std::string json = "{\"screen\":[" + std::to_string(screen.x) + "," + std::to_string(screen.y) +
                           "],\"pause\":" + RectOf("UIMain", "PauseButton") + ",\"home\":" + RectOf("UIMain", "BackButton") +
                           ",\"pausePanel\":" + RectOf(nullptr, "UIPause") +
                           ",\"start\":" + RectOf("UIStart", "StartButton") +
                           ",\"levelCard\":" + RectOf("UIMain", "LevelButton") + "}";
  siren_web_hud(json.c_str());
}
}
