// The shop on the real game scene: what the first opening shows, the purchase rules and the files
// they write, choosing owned items, and the guided visit from the skin hint panel.
#include "game/ui/ui_shop.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/coin.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/save_item.h"
#include "game/flow/game_manager.h"
#include "game/ui/scroll_page.h"
#include "game/ui/skin.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_skin.h"
#include "support/game_scene_fixture.h"

namespace {

// The tint of the picture of an item that is not owned; owned ones are plain white.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Opens the shop from files written in advance and reaches its items by id. The accessors look the
// panel up anew each time, because several tests load one scene after another and a reference into
// an earlier one ends with its Shutdown.
class UIShopTest : public testing_support::GameSceneTest {
 protected:
  // Coins and the level about to be played, then the shop opened from the start screen.
  game::UIShop& Open(int coins, int levelToPlay) {
    // Both files are written before the load, so the scene starts with this balance and level.
    WriteFile("Coin.json", "{\"CoinCount\":" + std::to_string(coins) + "}\n");
    WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(levelToPlay) + ",\"levelType\":0,\"nextType\":0}\n");
    LoadGameScene();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
    // reference.
    EXPECT_TRUE(Tap("ShopButton"));
    return shop();
  }
  game::UIShop& shop() { return *static_cast<game::UIShop*>(ui().Find("UIShop")); }
  // Skins is in the order of the ids, so an id is also the index: cars from 0, expressions from
  // 16, exhausts from 21.
  game::Skin& item(game::SkinID id) { return *shop().Skins[size_t(id)]; }
  bool TapItem(int i) { return Tap("UIShop", "Skin (" + std::to_string(i) + ")"); }
  bool unlockEnabled() { return shop().UnLockButton->enabled(); }
};

TEST_F(UIShopTest, HelloTheFirstOpeningOwnsAndChoosesTheThreeDefaults) {
  game::UIShop& s = Open(0, 1);
  // Asserted first because the loop below indexes all 27 entries.
  ASSERT_EQ(s.Skins.size(), 27u);
  for (int i = 0; i < 27; ++i) {
    game::Skin& it = item(game::SkinID(i));
    // The first car, the first expression and the first exhaust: one default for each kind.
    bool isDefault = i == 0 || i == 16 || i == 21;
    EXPECT_EQ(it.isHave(), isDefault) << i;
    EXPECT_EQ(it.isCheck(), isDefault) << i;
    EXPECT_EQ(it.isHaveImage->gameObject()->activeSelf(), !isDefault) << "the lock of " << i;
    EXPECT_EQ(it.SkinImage->GetComponent<engine::Image>()->color, isDefault ? engine::Color::White() : kGrey);
  }
  EXPECT_EQ(s.Description->text, "") << "Car0 has no catalogue entry";
  EXPECT_EQ(s.CoinTxt->text, "0");
  EXPECT_EQ(s.LevelTxt->text, "1");
  EXPECT_FALSE(Widget("UIStart")->activeSelf());
}

// The panel is made hidden at load; its items' pictures go on when it first opens.
TEST_F(UIShopTest, TheFirstOpeningShowsEveryCarsOwnPicture) {
  // Assets takes ownership of each sprite when it is registered, so only plain pointers are kept
  // here for the comparison.
  std::vector<engine::Sprite*> pictures;
  for (int i = 0; i < 16; ++i) {
    auto picture = std::make_unique<engine::Sprite>();
    picture->inAtlas = true;
    pictures.push_back(picture.get());
    engine::Assets::Register("Sprite/UI/ShopUI/Car/Car" + std::to_string(i), std::move(picture));
  }
  LoadGameScene();
  // The panel exists before the shop is ever opened, so the pictures checked below cannot depend
  // on it being made by the tap.
  ASSERT_NE(ui().Find("UIShop"), nullptr);
  ASSERT_TRUE(Tap("ShopButton"));
  // Compares addresses and not looks: each car must show the very sprite registered under its own
  // number.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(item(game::SkinID(i)).Sprite(), pictures[size_t(i)]) << "car " << i;
}

TEST_F(UIShopTest, BuyingCar4WritesTheShopTheChoiceAndTheBalance) {
  Open(500, 10);
  // Listening starts after the shop is open, so only events caused by the taps below are
  // collected.
  auto& chosen = Listen(game::GameEventType::UIStart_CarId);
  ASSERT_TRUE(TapItem(4));
  EXPECT_TRUE(unlockEnabled());
  EXPECT_EQ(shop().UnLockTxt->text, engine::Localization::Get("Unlock_Car4"));
  EXPECT_TRUE(chosen.empty()) << "an item not owned is only marked";
  EXPECT_TRUE(ReadFile("CarIdFile.json").empty());
  ASSERT_TRUE(Tap("UnLockButton"));
  // Car4 costs 400: 500 - 400 = 100.
  EXPECT_EQ(gm().CoinCount(), 100);
  EXPECT_EQ(shop().CoinTxt->text, "100");
  EXPECT_TRUE(item(game::SkinID::Car4).isHave());
  EXPECT_TRUE(item(game::SkinID::Car4).isCheck());
  // Buying also chooses the item, and that takes the mark from the car chosen before.
  EXPECT_FALSE(item(game::SkinID::Car0).isCheck());
  EXPECT_FALSE(unlockEnabled());
  std::string saved = ReadFile("shop.json");
  // The saved list holds all the items, those not owned with Has 0. The comma after the number
  // keeps the entry of item 1 from matching that of item 16.
  for (int i = 0; i < 27; ++i) {
    bool owned = i == 0 || i == 4 || i == 16 || i == 21;
    std::string entry = "{\"Id\":" + std::to_string(i) + ",\"Has\":" + (owned ? "1" : "0") + "}";
    EXPECT_NE(saved.find(entry), std::string::npos) << entry;
  }
  EXPECT_EQ(ReadFile("CarIdFile.json"), "{\"CarID\":4}\n");
  // The balance file is compared only after one more frame, whereas the shop and the choice were
  // read straight after the tap.
  Step();
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":100}\n");
  // Exactly one event: marking the car sent none, and the purchase must not send it twice.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].Params[0].Get<game::SkinID>(), game::SkinID::Car4);
}

// Car4 needs 400 coins and level 10. The cases are one level short with coins to spare, exactly at
// both limits, and one coin short.
TEST_F(UIShopTest, APurchaseNeedsTheCoinsAndTheLevel) {
  struct Case {
    int coins, level;
    bool buys;
  } cases[] = {{1000, 9, false}, {400, 10, true}, {399, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins at level " + std::to_string(c.level));
    Open(c.coins, c.level);
    ASSERT_TRUE(TapItem(4));
    EXPECT_EQ(unlockEnabled(), c.buys);
    // The unlock button is pressed anyway: a purchase that cannot be paid changes nothing.
    shop().onClickUnLock();
    EXPECT_EQ(item(game::SkinID::Car4).isHave(), c.buys);
    EXPECT_EQ(gm().CoinCount(), c.buys ? c.coins - 400 : c.coins);
    // A refused purchase leaves no shop.json at all, which also shows that opening the shop does
    // not write one.
    EXPECT_EQ(ReadFile("shop.json").empty(), !c.buys);
    engine::Engine::Instance().Shutdown();
    // Open rewrites the coin and level files for each case but not these two, so a purchase would
    // carry over into the next.
    std::filesystem::remove(dataDir / "shop.json");
    std::filesystem::remove(dataDir / "CarIdFile.json");
  }
}

TEST_F(UIShopTest, ChoosingOwnedItemsWritesTheirRecordsAndReopeningShowsTheSavedChoice) {
  WriteFile("shop.json",
            "[{\"Id\":0,\"Has\":1},{\"Id\":18,\"Has\":1},{\"Id\":16,\"Has\":1},{\"Id\":24,\"Has\":1},{\"Id\":21,"
            "\"Has\":1}]\n");
  Open(0, 1);
  // The handler is called directly with the item, so its page need not be scrolled into view
  // first.
  shop().onClick(&item(game::SkinID::Exhaust3));
  // An exhaust is saved as its item id, 24. An expression is saved as its number within its kind,
  // so item 18 is written as 2 below.
  EXPECT_EQ(ReadFile("Exhaust.json"), "{\"exhaust\":24}\n");
  shop().onClick(&item(game::SkinID::Expression_2));
  EXPECT_EQ(ReadFile("Expression.json"), "{\"expression\":2}\n");
  EXPECT_FALSE(item(game::SkinID::Expression_0).isCheck()) << "one choice per kind";
  EXPECT_TRUE(item(game::SkinID::Exhaust3).isCheck()) << "other kinds keep theirs";
  shop().onClick(&item(game::SkinID::Car2));  // not owned: marked, nothing saved
  // The mark shows on the item although the choice was not saved, so it must be gone once the shop
  // is opened again.
  EXPECT_TRUE(item(game::SkinID::Car2).isCheck());
  EXPECT_TRUE(ReadFile("CarIdFile.json").empty());
  ASSERT_TRUE(Tap("UIShop", "CloseButton"));
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
  ASSERT_TRUE(Tap("ShopButton"));
  // Reopening takes the marks from the saved choices: Car0 is back because no other car was ever
  // saved.
  EXPECT_TRUE(item(game::SkinID::Car0).isCheck());
  EXPECT_FALSE(item(game::SkinID::Car2).isCheck());
  EXPECT_TRUE(item(game::SkinID::Expression_2).isCheck());
}

TEST_F(UIShopTest, AShopFileWithoutAnItemMakesItNotOwnedEvenTheDefaultCar) {
  // Item 0 is missing here. The three defaults are given only when there is no shop file; once
  // there is one, it alone decides.
  WriteFile("shop.json", "[{\"Id\":16,\"Has\":1},{\"Id\":21,\"Has\":1}]\n");
  Open(0, 1);
  EXPECT_FALSE(item(game::SkinID::Car0).isHave());
  EXPECT_TRUE(item(game::SkinID::Exhaust0).isHave());
}

TEST_F(UIShopTest, TheGuidedVisitLeadsFromTheHintPanelToCar1AndBackToThePlainStartScreen) {
  // Car1 is free from level 5 on, so level 6 is enough and no coin file is needed.
  WriteFile("LocalLevel.json", "{\"level\":6,\"levelType\":0,\"nextType\":0}\n");
  LoadGameScene();
  ui().Show<game::UISkin>(true);
  // Closing the hint panel starts the visit: the pointer on the start screen now leads to the shop
  // button.
  ASSERT_TRUE(Tap("UISkin", "CloseButton"));
  EXPECT_FALSE(Widget("UISkin")->activeSelf());
  EXPECT_TRUE(Widget("UIStart", "figure")->activeSelf());
  ASSERT_TRUE(Tap("ShopButton"));
  engine::SceneObject* skinFigure = Widget("UIShop", "skin_figure");
  engine::SceneObject* unlockFigure = Widget("UIShop", "unlock_figure");
  engine::SceneObject* closeFigure = Widget("UIShop", "close_figure");
  EXPECT_TRUE(skinFigure->activeSelf());
  Step(10);
  EXPECT_EQ(shop().ScrollView->pages.size(), 5u) << "the pointer is no page";
  // During the visit a tap on another item must leave both the marks and the pointer as they are.
  ASSERT_TRUE(TapItem(2));
  EXPECT_FALSE(item(game::SkinID::Car2).isCheck()) << "only Car1 reacts";
  EXPECT_TRUE(skinFigure->activeSelf());
  // Each right step hands the pointer on, from the item to the unlock button and then to Close.
  ASSERT_TRUE(TapItem(1));
  EXPECT_TRUE(unlockFigure->activeSelf());
  EXPECT_FALSE(skinFigure->activeSelf());
  ASSERT_TRUE(Tap("UnLockButton"));
  EXPECT_TRUE(closeFigure->activeSelf());
  EXPECT_EQ(ReadFile("CarIdFile.json"), "{\"CarID\":1}\n");
  EXPECT_NE(ReadFile("shop.json").find("{\"Id\":1,\"Has\":1}"), std::string::npos);
  ASSERT_TRUE(Tap("UIShop", "CloseButton"));
  // Leaving the shop ends the visit, so the start screen comes back without its pointer.
  EXPECT_FALSE(Widget("UIStart", "figure")->activeSelf());
}

// The guided visit never ends on a grey unlock button: with Car1 already owned it points at Close
// at once; with Car1 not yet to be had, it points at Close once Car1 is tapped.
TEST_F(UIShopTest, TheGuidedVisitPointsAtCloseWhenCar1CannotBeBought) {
  struct Case {
    const char* what;
    const char* shop;  // "shop.json", or empty for none
    int level;
    bool pointsAtCar1;
  } cases[] = {
      {"Car1 owned", "[{\"Id\":0,\"Has\":1},{\"Id\":1,\"Has\":1},{\"Id\":16,\"Has\":1},{\"Id\":21,\"Has\":1}]\n", 6,
       false},
      {"below Car1's level", "", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves its file behind, and with it Car1 would be owned in the second case
    // too.
    std::filesystem::remove(dataDir / "shop.json");
    if (*c.shop) WriteFile("shop.json", c.shop);
    WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(c.level) + ",\"levelType\":0,\"nextType\":0}\n");
    LoadGameScene();
    ui().Show<game::UISkin>(true);
    ASSERT_TRUE(Tap("UISkin", "CloseButton"));
    Step(30);
    ASSERT_TRUE(Tap("ShopButton"));
    engine::SceneObject* skinFigure = Widget("UIShop", "skin_figure");
    engine::SceneObject* unlockFigure = Widget("UIShop", "unlock_figure");
    engine::SceneObject* closeFigure = Widget("UIShop", "close_figure");
    // Just one of the two pointers shows on opening: the item while Car1 is not owned, Close when
    // it is.
    EXPECT_EQ(skinFigure->activeSelf(), c.pointsAtCar1);
    EXPECT_EQ(closeFigure->activeSelf(), !c.pointsAtCar1);
    Step(30);
    ASSERT_TRUE(TapItem(1));
    // The button is off in both cases for different reasons: Car1 is owned already, or level 4 is
    // one below the 5 it needs.
    EXPECT_FALSE(unlockEnabled());
    EXPECT_FALSE(unlockFigure->activeSelf()) << "never at a grey button";
    EXPECT_FALSE(skinFigure->activeSelf());
    EXPECT_TRUE(closeFigure->activeSelf());
    Step(30);
    ASSERT_TRUE(Tap("UIShop", "CloseButton"));
    EXPECT_TRUE(Widget("UIStart")->activeSelf());
    EXPECT_FALSE(Widget("UIStart", "figure")->activeSelf());
    engine::Engine::Instance().Shutdown();
  }
}

// The whole catalogue as the player finds it: every item sells at its price once its level is
// reached, and not for one coin less nor one level earlier.
TEST_F(UIShopTest, EveryItemSellsAtItsPriceAndLevelAndNotForLess) {
  // The expected prices and levels are written out here by hand, so a change in the game's own
  // catalogue fails the test. Car0 is left out because the shop file below already owns it.
  struct Item {
    int id, price, level;
  } catalogue[] = {
      {1, 0, 5},      {2, 600, 20},  {3, 800, 30},  {4, 400, 10},   {5, 600, 20},   {6, 1000, 40},  {7, 400, 10},
      {8, 600, 20},   {9, 1000, 40}, {10, 600, 20}, {11, 1000, 30}, {12, 1200, 40}, {13, 1000, 10}, {14, 1200, 20},
      {15, 2000, 50}, {16, 400, 0},  {17, 400, 0},  {18, 400, 0},   {19, 400, 0},   {20, 400, 0},   {21, 400, 0},
      {22, 400, 0},   {23, 400, 0},  {24, 400, 0},  {25, 400, 0},   {26, 400, 0},
  };
  struct Try {
    const char* what;
    int coinsLess, levelsLess;
    bool buys;
  } tries[] = {{"at its price and level", 0, 0, true}, {"one coin short", 1, 0, false}, {"a level early", 0, 1, false}};
  for (const Item& it : catalogue) {
    for (const Try& t : tries) {
      // An item of level 0 sells from the first level on: there is no level before it to try.
      if (it.level == 0 && t.levelsLess > 0) continue;
      SCOPED_TRACE("item " + std::to_string(it.id) + " " + t.what);
      // For Car1, whose price is 0, one coin less is a balance of -1; that must refuse the sale
      // and stay unchanged.
      int coins = it.price - t.coinsLess;
      // Item 2 is tried at level 20 and at 19. An item of level 0 is tried at level 1, the lowest
      // level played.
      int level = std::max(it.level - t.levelsLess, it.level == 0 ? 1 : 0);
      // Only Car0 owned, so the first expression and exhaust are for sale too.
      WriteFile("shop.json", "[{\"Id\":0,\"Has\":1}]\n");
      Open(coins, level);
      // Valid only until the Shutdown at the end of this round; the next Open makes new items.
      game::Skin& bought = item(game::SkinID(it.id));
      // Scroll to the item's page, as a drag would.
      Step(10);
      std::vector<float>& pages = shop().ScrollView->pages;
      ASSERT_EQ(pages.size(), 5u);
      // An item's parent is its page, so the parent's place among its siblings is the index into
      // pages. Only the target is set; the frames that follow let the view move there.
      shop().ScrollView->targethorizontal = pages[size_t(bought.transform()->parent()->GetSiblingIndex())];
      Step(90);
      ASSERT_TRUE(TapItem(it.id));
      // Without this check a tap that missed the item would look like a correct refusal in the
      // cases that must not buy.
      ASSERT_TRUE(bought.isClick()) << "the tap reached the item";
      EXPECT_EQ(unlockEnabled(), t.buys);
      ASSERT_TRUE(Tap("UnLockButton"));
      EXPECT_EQ(bought.isHave(), t.buys);
      // The coins given equal the price, so a sale leaves exactly 0.
      EXPECT_EQ(gm().CoinCount(), t.buys ? 0 : coins);
      engine::Engine::Instance().Shutdown();
    }
  }
}

// A purchase is one change of the shop and the balance: when the disk refuses it, nothing is owned
// and nothing is charged, in the session and after a restart; when it takes it, both land.
TEST_F(UIShopTest, APurchaseTheDiskRefusesCostsNothingAndOneItTakesLandsWhole) {
  namespace fs = std::filesystem;
  // One way in which saving can go wrong. prepare runs with the rights of the user who started the
  // test, before the switch to nobody, and buys says whether the purchase must still land.
  struct Case {
    const char* condition;
    std::function<void(const fs::path&)> prepare;  // before the shop is opened
    bool asNobody;                                 // root passes every permission: play as nobody
    bool fullDisk;                                 // while the unlock button is pressed
    bool buys;
  };
  // The FIFO is there because opening one to read normally blocks until a writer comes, which
  // would hang the load. In the last case only the temporary name is taken, and that must not stop
  // the purchase.
  const Case cases[] = {
      {"shop.json is a FIFO", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "shop.json").c_str(), 0666), 0); },
       false, false, false},
      {"shop.json is a folder", [](const fs::path& d) { fs::create_directory(d / "shop.json"); }, false, false, false},
      {"shop.json may not be read",
       [](const fs::path& d) {
         std::ofstream(d / "shop.json") << "[{\"Id\":0,\"Has\":1}]\n";
         // Only the file is closed; the folder stays writable. The file could thus still be
         // replaced by a rename, yet the purchase must be refused, because what it already holds
         // cannot be read.
         fs::permissions(d / "shop.json", fs::perms::none);
         if (geteuid() == 0) { ASSERT_EQ(chown(d.c_str(), 65534, 65534), 0); }  // nobody may write the folder
       },
       true, false, false},
      {"the folder is read-only",
       [](const fs::path& d) {
         // Started as root, nothing needs changing: the new folder belongs to root, and under the
         // usual umask user 65534 may not write in it.
         if (geteuid() != 0) fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
       },
       true, false, false},
      {"the disk is full", [](const fs::path&) {}, false, true, false},
      {"a folder sits at shop.json.tmp", [](const fs::path& d) { fs::create_directories(d / "shop.json.tmp" / "x"); },
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    std::error_code ec;
    // The rights come back first, as a read-only folder could not be emptied. Making it anew also
    // undoes the change of owner from the unreadable case.
    fs::permissions(dataDir, fs::perms::owner_all, ec);
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir);
    WriteFile("Coin.json", "{\"CoinCount\":1000}\n");
    WriteFile("LocalLevel.json", "{\"level\":10,\"levelType\":0,\"nextType\":0}\n");
    c.prepare(dataDir);
    // An ordinary user is already bound by permissions, so only root has to step down.
    const bool nobody = c.asNobody && geteuid() == 0;
    // Changes only the effective user; the real one stays root, which is what allows the way back
    // further down.
    if (nobody) { ASSERT_EQ(seteuid(65534), 0); }
    LoadGameScene();
    ASSERT_TRUE(Tap("ShopButton"));
    ASSERT_TRUE(TapItem(4));
    // The button is on in all the cases: coins and level suffice, so a refusal can come only from
    // saving.
    ASSERT_TRUE(unlockEnabled());
    {
      rlimit old{};
      getrlimit(RLIMIT_FSIZE, &old);
      // A write beyond the file size limit raises SIGXFSZ, which ends the process by default.
      // Ignored, it lets the write fail with an error, much as on a full disk.
      auto previous = std::signal(SIGXFSZ, SIG_IGN);
      if (c.fullDisk) {
        // Only the soft limit drops to 0. The hard one keeps its value, so the old limit can be
        // set again without special rights.
        const rlimit none{0, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
      }
      ASSERT_TRUE(Tap("UnLockButton"));
      // The frame and the flush stay inside the limit, so writes put off until later meet the same
      // full disk.
      Step();
      game::LocalSave::Flush();
      setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(item(game::SkinID::Car4).isHave(), c.buys);
    EXPECT_EQ(gm().CoinCount(), c.buys ? 600 : 1000);
    EXPECT_EQ(shop().CoinTxt->text, c.buys ? "600" : "1000");
    // Shut down before the rights return, so anything saved on closing is still under the same
    // restriction.
    engine::Engine::Instance().Shutdown();
    if (nobody) { ASSERT_EQ(seteuid(0), 0); }
    fs::permissions(dataDir, fs::perms::owner_all, ec);

    // The next start: what is on the disk must agree with itself.
    engine::FileStore::Instance().Forget();
    game::LocalSave::Recover();
    const std::optional<game::Coin> coins = game::LocalSave::Get<game::Coin>(game::GameConst::FileName_Coin);
    ASSERT_TRUE(coins.has_value());
    // A shop file that is missing or cannot be read counts as Car4 not owned.
    bool owned = false;
    if (auto saved = game::LocalSave::Get<std::vector<game::SaveItem>>(game::GameConst::FileName_Shop))
      for (const game::SaveItem& entry : *saved) owned = owned || (entry.Id == 4 && entry.Has == 1);
    // Ownership and balance lie in two files and must tell one story: owned with 1000 - 400 = 600
    // coins, or not owned with all 1000.
    EXPECT_EQ(owned, c.buys);
    EXPECT_EQ(coins->CoinCount, c.buys ? 600 : 1000);
    // Errors go into ec because shop.json need not exist after a refused purchase.
    fs::permissions(dataDir / "shop.json", fs::perms::owner_all, ec);
  }
}

}  // namespace
