// Every caption of every panel in each of the game's four languages, on the real game scene with
// the real term table. The expected texts are written out here: a misspelt or wrong term key shows
// the key itself or another text, which at best reads right in English only.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/services/mopub_loader.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

constexpr const char* kLanguages[] = {"English", "ChineseSimplified", "Chinese", "Japanese"};

struct Caption {
  const char* panel;
  const char* object;   // the caption's object, or the button holding it
  const char* label;    // the caption under OBJECT ("Text", "Caption"), or nullptr: OBJECT itself
  const char* text[4];  // in the order of kLanguages
};

// Shown once every panel is up, with no rewarded video loaded yet.
const Caption kCaptions[] = {
    {"UIStart", "StartButton", "Text", {"START", "开始", "開始", "スタート"}},
    {"UIStart", "ShopButton", "Caption", {"SHOP", "商店", "商店", "ショップ"}},
    {"UIStart", "RankBuuton", "Caption", {"RANK", "排行", "排行", "ランク"}},
    {"UIStart", "SettingButton", "Caption", {"SET", "设置", "設定", "設定"}},
    {"UIStart", "coming", nullptr, {"Coming soon", "敬请期待", "敬請期待", "近日公開"}},
    {"UIPause", "Continue", nullptr, {"Continue", "继续", "繼續", "続ける"}},
    {"UIPause", "ExitButton", "Text", {"EXIT", "退出", "退出", "終了"}},
    {"UIPass", "BackText", nullptr, {"NEXT", "下一关", "下一關", "次へ"}},
    {"UIRevive", "RevivieText", nullptr, {"Loading…", "加载中…", "載入中…", "読み込み中…"}},
    {"UIRevive", "RestartText", nullptr, {"Restart", "重新开始", "重新開始", "やり直す"}},
    {"UIShop", "UnLockButton", "Text", {"UNLOCK", "解锁", "解鎖", "アンロック"}},
    {"UISkin", "CloseButton", "Text", {"OK", "确定", "確定", "決定"}},
    {"UISpeed", "CloseButton", "Text", {"OK", "确定", "確定", "決定"}},
    {"UISpeed", "Car speed Label", nullptr, {"Car speed", "车速", "車速", "車の速度"}},
    {"UISpeed", "Car turn Label", nullptr, {"Car turn", "车辆转向", "車輛轉向", "車の旋回"}},
    {"UISpeed", "Enemy speed Label", nullptr, {"Enemy speed", "敌车速度", "敵車速度", "敵の速度"}},
    {"UISpeed", "Enemy turn Label", nullptr, {"Enemy turn", "敌车转向", "敵車轉向", "敵の旋回"}},
    {"UIStart", "More", "Text", {"MORE", "更多", "更多", "詳細"}},
    {"UISettings", "Title", nullptr, {"SETTINGS", "设置", "設定", "設定"}},
    {"UISettings", "MusicSlider Label", nullptr, {"Music", "音乐", "音樂", "音楽"}},
    {"UISettings", "EffectsSlider Label", nullptr, {"Effects", "音效", "音效", "効果音"}},
    {"UISettings", "StickSizeButton Label", nullptr, {"Stick size", "摇杆大小", "搖桿大小", "スティックの大きさ"}},
    {"UISettings", "DeadZoneSlider Label", nullptr, {"Dead zone", "死区", "死區", "デッドゾーン"}},
    {"UISettings", "FixedStick Label", nullptr, {"Fixed stick", "固定摇杆", "固定搖桿", "スティック固定"}},
    {"UISettings", "LeftHanded Label", nullptr, {"Left-handed", "左手模式", "左手模式", "左手操作"}},
    {"UISettings", "ReducedMotion Label", nullptr, {"Reduced motion", "减少动态效果", "減少動態效果", "動きを減らす"}},
    {"UISettings", "LargeText Label", nullptr, {"Larger text", "大号文字", "大號文字", "大きな文字"}},
    {"UISettings", "RelaxedChase Label", nullptr, {"Relaxed chase", "轻松追逐", "輕鬆追逐", "ゆったり追跡"}},
    {"UISettings", "CloseButton", "Text", {"OK", "确定", "確定", "決定"}},
    {"UIRank", "Title", nullptr, {"RANKING", "排行榜", "排行榜", "ランキング"}},
    {"UIRank", "WorldButton", "Text", {"WORLD", "世界", "世界", "世界"}},
    {"UIRank", "MineButton", "Text", {"MINE", "我的", "我的", "自分"}},
    {"UIRank", "ExportButton (0)", "Text", {"EXPORT", "导出", "匯出", "書き出す"}},
    {"UIRank", "ExportButton (1)", "Text", {"EXPORT", "导出", "匯出", "書き出す"}},
    {"UIRank", "ExportButton (2)", "Text", {"EXPORT", "导出", "匯出", "書き出す"}},
    {"UIRank", "PlayText", nullptr, {"PLAY", "开始", "開始", "プレイ"}},
    {"UIRank", "AttemptText (0)", nullptr, {"No attempt yet today", "今天还没有挑战", "今天還沒有挑戰", "今日はまだ挑戦なし"}},
    {"UIRank", "PastTitle", nullptr, {"LAST DAYS", "最近几天", "最近幾天", "最近の日"}},
    {"UIRank", "PastText (0)", nullptr, {"No attempts on earlier days", "之前几天没有挑战", "之前幾天沒有挑戰", "以前の日の挑戦なし"}},
    {"UIRank", "CareerTitle", nullptr, {"CAREER BESTS", "生涯最佳", "生涯最佳", "キャリアベスト"}},
    {"UIRank", "BestLevel", nullptr, {"Highest level\n0", "最高关卡\n0", "最高關卡\n0", "最高ステージ\n0"}},
};

// Texts the panels' code writes (numbers, the goal lines, the shop's item texts): no caption.
const std::set<std::string> kWrittenByCode = {"CoinNum",    "Level",     "LifeTxt",    "PassLevel",   "LevelTxt",
                                              "coming",     "RewardNum", "CoinTxt",    "Description", "UnLockTxt",
                                              "PSpeenText", "PTurnText", "ESpeenText", "ETurnText",
                                              "MusicValue", "EffectsValue", "DeadZoneValue", "StickSizeText",
                                              // the ranking's rows, which the code fills from the saves
                                              "DayText", "AttemptText (1)", "AttemptText (2)", "Notice",
                                              "PastText (1)", "PastText (2)", "PastText (3)", "PastText (4)",
                                              "PastText (5)", "PastText (6)", "BestRun", "BestCoins", "WorldLine",
                                              "WorldText (0)", "WorldText (1)", "WorldText (2)", "WorldText (3)",
                                              "WorldText (4)", "WorldText (5)", "WorldText (6)", "WorldText (7)",
                                              "WorldText (8)", "WorldText (9)", "WorldRank"};

const char* const kPanels[] = {"UIMain", "UIStart", "UIPause", "UIPass",   "UIRevive",
                               "UIShop", "UISkin",  "UISpeed", "UILead", "UISettings", "UIRank"};

class CaptionsTest : public testing_support::GameSceneTest {
 protected:
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Application::SetSystemLanguage("English");
  }
  engine::Text* TextOf(const Caption& c) {
    engine::SceneObject* o = Widget(c.panel, c.object);
    if (o && c.label) {
      engine::Transform* t = o->transform()->Find(c.label);
      o = t ? t->gameObject() : nullptr;
    }
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
  std::string Shown(const Caption& c) {
    engine::Text* text = TextOf(c);
    return text ? text->text : "(no such caption)";
  }
};

TEST_F(CaptionsTest, EveryPanelSpeaksThePlayersLanguage) {
  // Videos load a moment after they are asked for: the revive button first says it waits.
  WriteFile("services.json", R"({"offline_ads": {"load_delay_seconds": 0.5, "fill_rate": 1, "reward_seconds": 5}})");
  for (int lang = 0; lang < 4; ++lang) {
    SCOPED_TRACE(kLanguages[lang]);
    engine::Application::SetSystemLanguage(kLanguages[lang]);
    LoadGameScene();
    for (const char* panel : kPanels) ui().Show(panel, false);
    Step();
    for (const Caption& c : kCaptions) EXPECT_EQ(Shown(c), c.text[lang]) << c.panel << " " << c.object;

    // Every caption of every panel is in the table above, or is a text the code writes.
    for (const char* panel : kPanels) {
      std::vector<engine::Text*> texts;
      Widget(panel)->GetComponentsInChildren(texts, true);
      for (engine::Text* text : texts) {
        bool listed = false;
        for (const Caption& c : kCaptions) listed |= TextOf(c) == text;
        bool written = kWrittenByCode.count(text->gameObject()->name) > 0;
        EXPECT_TRUE(listed || written) << panel << ": \"" << text->text << "\" on " << text->gameObject()->name
                                       << " is neither a checked caption nor written by code";
        if (!listed) {
          EXPECT_EQ(text->GetComponent<engine::LocalizedText>(), nullptr) << text->gameObject()->name;
        }
      }
    }

    // Once a video has loaded, the open revive panel offers it, in the same language.
    game::MopubLoader::Instance()->request();
    ASSERT_TRUE(StepUntil([] { return game::MopubLoader::Instance()->IsRewardADLoaded(); }, 2 * 60));
    Step();
    const char* revive[] = {"Revive", "复活", "復活", "復活する"};
    EXPECT_EQ(Shown({"UIRevive", "RevivieText", nullptr, {}}), revive[lang]);
    engine::Engine::Instance().Shutdown();
  }
}

}  // namespace
