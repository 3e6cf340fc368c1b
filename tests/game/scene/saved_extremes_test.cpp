// Each saved record at the edges of its range (tests/data/saves/edge/FILE.CASE) played through the
// whole scene: the start screen, the shop (its choices and a purchase), the HUD and a run. The ci
// build stops at the first signed overflow or other undefined behaviour, so merely getting
// through is the check, with the shop showing the balance the game holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_shop.h"
#include "support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

class SavedExtremes : public testing_support::GameSceneTest {};

TEST_F(SavedExtremes, EveryRecordAtItsEdgesPlaysThroughTheStartScreenTheShopAndARun) {
  std::vector<fs::path> cases;
  for (const auto& entry : fs::directory_iterator(fs::path(SIREN_TEST_DATA) / "saves/edge")) cases.push_back(entry);
  std::sort(cases.begin(), cases.end());
  for (const fs::path& path : cases) {
    const std::string name = path.filename().string();
    const std::string file = name.substr(0, name.rfind('.'));
    SCOPED_TRACE(name);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ifstream in(path, std::ios::binary);
    WriteFile(file, std::string(std::istreambuf_iterator<char>(in), {}));
    SkipTutorial();
    LoadGameScene();
    ASSERT_TRUE(Tap("ShopButton"));
    game::UIShop& shop = *static_cast<game::UIShop*>(ui().Find("UIShop"));
    for (int item : {4, 17, 22, 0, 16, 21}) {
      ASSERT_TRUE(Tap("UIShop", "Skin (" + std::to_string(item) + ")"));
      shop.onClickUnLock();  // whether or not the button is lit: a purchase that cannot be paid does nothing
      Step();
    }
    EXPECT_EQ(shop.CoinTxt->text, std::to_string(gm().CoinCount()));
    ASSERT_TRUE(Tap("UIShop", "CloseButton"));
    StartRun();
    Step(20 * 60);
    engine::Engine::Instance().Shutdown();
  }
}

}  // namespace
