#pragma once
// What main hands the page's hooks (app/web/page_hooks.cpp) before the page's loop takes over.
#include <memory>
#include <string>

#include "engine/input/replay_file.h"

namespace app {

// The session being recorded (?record), kept for the page's "save replay": its header and tape,
// and the data folder whose saves and world its line is hashed from.
void KeepRecordingForPage(std::unique_ptr<engine::Replay> replay, std::string folder);

}  // namespace app
