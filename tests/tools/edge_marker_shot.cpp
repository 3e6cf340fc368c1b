// The real game in its window with chasers beyond all four edges of the screen and a four-digit
// balance: starts a run through the start button and the level card (pointer presses at their
// places), places one enemy past each edge, draws a few frames and writes the picture. Then it
// checks the picture: a red marker in the band along each edge, inside the screen.
//   siren-edge-marker-shot ASSETS DATA_DIR OUT.png
#include <cstdio>
#include <fstream>
#include <string>

#include "app/window_launch.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helper.h"
#include "game/flow/game_manager.h"
#include "game/scene/scenes.h"
#include "game/scene/tuning.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "game/world/enemy_refresh.h"
#include "stb_image.h"

namespace {

void Write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

void TapWidget(const char* panel, const char* name) {
  game::UIBase* shown = game::UIManager::Instance()->Find(panel);
  engine::Transform* widget = shown ? game::Helper::FindChild(shown->transform(), name) : nullptr;
  if (!widget) return;
  const engine::Vec2 at = engine::WidgetScreenRect(*widget->gameObject(), engine::ScreenSize()).center();
  engine::SendPointer(engine::PointerPhase::Down, at);
  engine::SendPointer(engine::PointerPhase::Up, at);
}

// Red marker pixels in the band of WIDTH pixels along each edge: left, right, bottom, top (the top
// band lies under the HUD's top rows, where its markers sit).
bool EveryEdgeHasAMarker(const char* file) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file, &w, &h, &n, 3);
  if (!px) return false;
  const int band = w / 8, topFrom = h * 190 / 960, topTo = topFrom + band;
  int counts[4] = {};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + (long(y) * w + x) * 3;
      if (p[0] < 200 || p[1] > 80 || p[2] > 80) continue;
      if (x < band) ++counts[0];
      if (x >= w - band) ++counts[1];
      if (y >= h - band) ++counts[2];
      if (y >= topFrom && y < topTo && x >= band && x < w - band) ++counts[3];
    }
  stbi_image_free(px);
  std::printf("edge-marker-shot: red pixels left %d, right %d, bottom %d, top %d\n", counts[0], counts[1], counts[2],
              counts[3]);
  for (int c : counts)
    if (c < 200) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: siren-edge-marker-shot ASSETS DATA_DIR OUT.png\n");
    return 2;
  }
  const std::string data = argv[2];
  engine::Application::SetPersistentDataPath(data);
  Write(data + "/Coin.json", "{\"CoinCount\":1234}\n");
  Write(data + "/Lead.json", "{\"islead\":false}\n");
  engine::Random::InitState(7);
  engine::Assets::SetRoot(argv[1]);
  engine::RegisterSpriteLoader();
  engine::RegisterAudioLoaders("audio");
  std::string error;
  auto atlas = engine::TextureAtlas::LoadIndex(argv[1], error);
  if (!atlas || !atlas->DecodeImage(error)) {
    std::fprintf(stderr, "edge-marker-shot: %s\n", error.c_str());
    return 1;
  }
  atlas->RegisterSprites(game::tuning::kArtPixelsPerUnit);
  engine::SdlPlatformConfig config;
  config.atlas = atlas.get();
  config.fonts = app::DefaultFonts();
  config.fixedFrameSeconds = 1.0 / 60;  // the same play on a busy machine: the chasers placed, not yet arrived
  auto window = app::OpenWindow("siren-edge-marker-shot", config);
  if (!window) return 1;
  game::RegisterScenes();
  engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
  window->Run(30);
  TapWidget("UIStart", "StartButton");
  window->Run(240);  // the car flies off, the run is prepared
  TapWidget("UIMain", "LevelButton");
  window->Run(5);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  auto* spawner = scene->FindObjectOfType<game::EnemyRefresh>();
  const engine::Vec3 car = game::GameManager::Instance()->player->transform()->position();
  for (engine::Vec3 past : {engine::Vec3(-3.5f, 0.6f, 0), engine::Vec3(3.6f, -0.8f, 0), engine::Vec3(0.4f, -5.5f, 0),
                            engine::Vec3(-0.3f, 5.5f, 0), engine::Vec3(0.2f, 5.8f, 0)})
    spawner->RefreEnemy("Enemy", car + past);
  // On a busy machine a frame can take long enough that the first picture comes early; look again
  // a few frames on before calling a marker missing.
  bool seen = false;
  for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
    window->Run(3);
    seen = window->SaveScreenshot(argv[3]) && EveryEdgeHasAMarker(argv[3]);
  }
  engine::Engine::Instance().Shutdown();
  window.reset();
  return seen ? 0 : 1;
}
