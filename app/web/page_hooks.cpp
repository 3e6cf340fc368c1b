// What the page around the canvas calls into the game: the progress export and import behind its
// buttons, the recorded session handed over as a download (?record), and where START, the HUD's
// corner buttons and the ranking's buttons are laid out, with the world board's lines as shown
// (the page shows its progress button only on the start screen; its checks tap what they find and
// read what a player reads). Answers go to Module.sirenProgress, Module.sirenReplay and
// Module.sirenHud.
#include <emscripten.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/web/page_hooks.h"

#include "app/replay_session.h"
#include "engine/core/file_store.h"
#include "engine/core/screen.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/file_offer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/helper.h"
#include "game/core/progress_file.h"
#include "game/ui/ui_manager.h"

// clang-format off
EM_JS(void, siren_web_progress_result, (int ok, const char* message), {
  Module.sirenProgress = {ok: ok != 0, message: UTF8ToString(message)};
});
EM_JS(void, siren_web_hud, (const char* json), { Module.sirenHud = JSON.parse(UTF8ToString(json)); });
EM_JS(void, siren_web_replay_result, (int ok, const char* message, const char* line, const char* tape, double bytes), {
  Module.sirenReplay = {ok: ok != 0, message: UTF8ToString(message), line: UTF8ToString(line), tape: UTF8ToString(tape),
                        bytes: bytes};
});
// clang-format on

namespace {

// The page hands files over through these, in the game's in-memory file system.
const char* const kExportFile = "/tmp/siren-dash-progress.json";
const char* const kImportFile = "/tmp/siren-dash-import.json";

void Answer(bool ok, const std::string& message) { siren_web_progress_result(ok ? 1 : 0, message.c_str()); }

// NAME's rectangle (inside PANEL when given) in canvas pixels from the lower-left corner, as JSON;
// null when not shown. A daily attempt lays out a fixed screen in the canvas's middle: its screen
// pixels are turned into the canvas's.
std::string RectOf(const char* panel, const char* name) {
  game::UIManager* ui = game::UIManager::Instance();
  engine::Transform* t = ui ? ui->transform() : nullptr;
  if (t && panel) t = game::Helper::FindChild(t, panel);
  if (t) t = game::Helper::FindChild(t, name);
  if (!t || !t->gameObject()->activeInHierarchy()) return "null";
  const engine::Rect r = engine::WidgetScreenRect(*t->gameObject(), engine::ScreenSize());
  const engine::Vec2 display = engine::Screen::displaySize();
  engine::Vec2 min, max;
  engine::Screen::DisplayBounds(display, min, max);
  const float sx = display.x / (max.x - min.x), sy = display.y / (max.y - min.y);
  return "[" + std::to_string((r.x - min.x) * sx) + "," + std::to_string((r.y - min.y) * sy) + "," +
         std::to_string(r.width * sx) + "," + std::to_string(r.height * sy) + "]";
}

// The text NAME inside PANEL shows, as a JSON string; null when not shown.
std::string TextOf(const char* panel, const char* name) {
  game::UIManager* ui = game::UIManager::Instance();
  engine::Transform* t = ui ? game::Helper::FindChild(ui->transform(), panel) : nullptr;
  if (t) t = game::Helper::FindChild(t, name);
  const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text || !t->gameObject()->activeInHierarchy()) return "null";
  return nlohmann::json(text->text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The recording the page hands over; nothing when the page is not recording.
struct PageRecording {
  std::unique_ptr<engine::Replay> replay;
  std::string folder;
};

PageRecording& Recording() {
  static PageRecording recording;
  return recording;
}

const char* const kReplayName = "siren-dash-session.replay";

}  // namespace

void app::KeepRecordingForPage(std::unique_ptr<engine::Replay> replay, std::string folder) {
  Recording() = {std::move(replay), std::move(folder)};
}

extern "C" {

// The session so far as a replay file, downloaded; the answer carries the line a replay of it
// prints at its end (frames and state hash), for the player and the page's checks to compare.
// Called between frames, so the tape ends where the world stands.
EMSCRIPTEN_KEEPALIVE int siren_save_replay() {
  PageRecording& r = Recording();
  if (!r.replay) {
    siren_web_replay_result(0, "this page is not recording; open it with ?record to record a session", "", "", 0);
    return 0;
  }
  engine::FileStore::Instance().Flush();
  const std::string line = app::SessionLine(long(r.replay->tape.frameCount()), r.folder);
  const std::string bytes = engine::EncodeReplay(*r.replay);
  std::string where, error;
  const bool ok = engine::OfferFile(kReplayName, bytes, where, error);
  const std::string tape = app::DescribeReplay(*r.replay);
  siren_web_replay_result(ok ? 1 : 0, ok ? where.c_str() : error.c_str(), line.c_str(), tape.c_str(), double(bytes.size()));
  return ok;
}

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
                           ",\"levelCard\":" + RectOf("UIMain", "LevelButton") +
                           ",\"passPanel\":" + RectOf(nullptr, "UIPass") +
                           ",\"passContinue\":" + RectOf("UIPass", "BackButton") +
                           ",\"rank\":" + RectOf("UIStart", "RankBuuton") + ",\"ranking\":" + RectOf(nullptr, "UIRank") +
                           ",\"rankPlay\":" + RectOf("UIRank", "PlayButton") +
                           ",\"world\":" + RectOf("UIRank", "WorldButton") + ",\"mine\":" + RectOf("UIRank", "MineButton") +
                           ",\"worldPage\":" + RectOf("UIRank", "WorldPage") +
                           ",\"worldLine\":" + TextOf("UIRank", "WorldLine") +
                           ",\"worldRank\":" + TextOf("UIRank", "WorldRank") +
                           ",\"worldTop\":" + TextOf("UIRank", "WorldText (0)") + "}";
  siren_web_hud(json.c_str());
}
}
