// The settings page on the real game scene, reached from the start screen's settings button: each
// choice changes what it should, is saved, and holds after a restart; a damaged or unreadable
// settings file plays as the defaults and is left as it was.
#include "game/ui/ui_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/player_settings.h"
#include "game/flow/sound_manager.h"
#include "game/ui/ui_manager.h"
#include "game/world/enemy_behavior.h"
#include "game/world/enemy_refresh.h"
#include "support/game_scene_fixture.h"

namespace {

using game::PlayerSettings;
using game::SaveSettings;

// Gives the tests short ways to reach the objects that the settings act on. The accessors look
// their object up on every call and keep no pointer, so the same check works before and after
// Restart replaces the scene. They are public because the lambdas of the case table reach them
// through a UISettingsTest&, which protected access from a derived test class would not allow.
class UISettingsTest : public testing_support::GameSceneTest {
 public:
  // The results of these lookups are dereferenced unchecked, so a scene must be loaded before the
  // helpers are used.
  engine::Scene& scene() { return *engine::Engine::Instance().activeScene(); }
  engine::VirtualJoystick& stick() { return *scene().FindObjectOfType<engine::VirtualJoystick>(); }
  game::SoundManager& sound() { return *game::SoundManager::Instance(); }
  float width() { return float(engine::Screen::width()); }
  // A failed ASSERT in here returns from this helper only; the calling test goes on with its next
  // line.
  void OpenPage() {
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(Tap("More"));
    ASSERT_NE(ui().Find("UISettings"), nullptr);
    Step(30);  // a second tap right where More was is taken for a double tap, not a new press
  }
  // A new session: what was saved is read back from the disk.
  void Restart() {
    // Flush comes after the shutdown, so it also covers what closing the scene may save, and
    // before Forget, so the file is complete when the next load has to rely on it.
    engine::Engine::Instance().Shutdown();
    game::LocalSave::Flush();
    engine::FileStore::Instance().Forget();
    LoadGameScene();
  }
  // What the game does with every choice at its default.
  void ExpectDefaults() {
    EXPECT_TRUE(stick().dynamic);
    // No scale factor appears here, so the default stick size must be the step whose scale is 1.
    EXPECT_FLOAT_EQ(stick().radius, width() * PlayerSettings::kStickRadius);
    EXPECT_EQ(stick().deadZone, 0);
    EXPECT_FLOAT_EQ(sound().Music->volume, game::SoundManager::kMaxVolume);
    EXPECT_FLOAT_EQ(sound().Sound->volume, game::SoundManager::kMaxVolume);
    EXPECT_EQ(scene().GetSystem<engine::TweenSystem>()->durationScale, 1);
    // The start scene has no enemy to measure, so this choice is checked through the loaded
    // settings instead.
    EXPECT_FALSE(PlayerSettings::Load().RelaxedChase);
  }
};

TEST_F(UISettingsTest, EachChoiceChangesWhatItShouldAndHoldsAfterARestart) {
  // One row per choice. The predicate in saved judges both the stored record and, after the
  // restart, what the page holds; applies checks the running game, once live and once after the
  // restart.
  struct Case {
    const char* name;
    std::vector<const char*> taps;  // on the page, in order
    std::function<bool(const SaveSettings&)> saved;
    std::function<void(UISettingsTest&)> applies;
  };
  // Volumes and the dead zone are saved as whole percents and reach the game as fractions: a saved
  // dead zone of 20 is a stick dead zone of 0.2. One tap on a slider is enough to move it off its
  // default.
  const std::vector<Case> cases = {
      {"music volume", {"MusicSlider"}, [](const SaveSettings& s) { return s.MusicVolume == 50; },
       [](UISettingsTest& t) {
         // The saved 50 becomes 50 / 100 = 0.5 of kMaxVolume. The other source is checked too, so
         // that a slider wired to both would fail.
         EXPECT_FLOAT_EQ(t.sound().Music->volume, game::SoundManager::kMaxVolume * 0.5f);
         EXPECT_FLOAT_EQ(t.sound().Sound->volume, game::SoundManager::kMaxVolume);
       }},
      {"effects volume", {"EffectsSlider"}, [](const SaveSettings& s) { return s.EffectsVolume == 50; },
       [](UISettingsTest& t) {
         EXPECT_FLOAT_EQ(t.sound().Sound->volume, game::SoundManager::kMaxVolume * 0.5f);
         EXPECT_FLOAT_EQ(t.sound().Music->volume, game::SoundManager::kMaxVolume);
       }},
      {"stick size", {"StickSizeButton"}, [](const SaveSettings& s) { return s.StickSize == 2; },
       [](UISettingsTest& t) {
         // The size starts at step 1, so one tap gives step 2.
         EXPECT_FLOAT_EQ(t.stick().radius, t.width() * PlayerSettings::kStickRadius * PlayerSettings::kStickScales[2]);
       }},
      {"stick size wraps round", {"StickSizeButton", "StickSizeButton"},
       [](const SaveSettings& s) { return s.StickSize == 0; },
       [](UISettingsTest& t) {
         // From step 1 the taps go to 2 and then round to 0, the smallest index.
         EXPECT_FLOAT_EQ(t.stick().radius, t.width() * PlayerSettings::kStickRadius * PlayerSettings::kStickScales[0]);
       }},
      {"dead zone", {"DeadZoneSlider"}, [](const SaveSettings& s) { return s.DeadZone == 20; },
       [](UISettingsTest& t) { EXPECT_FLOAT_EQ(t.stick().deadZone, 0.2f); }},
      {"fixed stick, right hand", {"FixedStick"}, [](const SaveSettings& s) { return s.FixedStick && !s.LeftHanded; },
       [](UISettingsTest& t) {
         // A fixed stick has to be on screen before any touch. Its centre lies at three quarters
         // of the width: 750 on a screen 1000 wide.
         EXPECT_FALSE(t.stick().dynamic);
         EXPECT_TRUE(t.stick().visible);
         EXPECT_FLOAT_EQ(t.stick().position.x, t.width() * 0.75f);
       }},
      {"fixed stick, left hand", {"FixedStick", "LeftHanded"},
       [](const SaveSettings& s) { return s.FixedStick && s.LeftHanded; },
       [](UISettingsTest& t) {
         // The left hand mirrors the place to a quarter of the width, 250 of 1000, and has this
         // effect only together with the fixed stick.
         EXPECT_FALSE(t.stick().dynamic);
         EXPECT_FLOAT_EQ(t.stick().position.x, t.width() * 0.25f);
       }},
      {"left hand alone keeps the floating stick", {"LeftHanded"},
       [](const SaveSettings& s) { return !s.FixedStick && s.LeftHanded; },
       [](UISettingsTest& t) { EXPECT_TRUE(t.stick().dynamic); }},
      {"reduced motion", {"ReducedMotion"}, [](const SaveSettings& s) { return s.ReducedMotion; },
       [](UISettingsTest& t) {
         EXPECT_EQ(t.scene().GetSystem<engine::TweenSystem>()->durationScale, PlayerSettings::kReducedTweens);
       }},
      {"larger text", {"LargeText"}, [](const SaveSettings& s) { return s.LargeText; },
       [](UISettingsTest& t) {
         std::vector<engine::Canvas*> canvases;
         for (engine::SceneObject* root : t.scene().roots()) root->GetComponentsInChildren(canvases, true);
         // Without this check a scene with no canvas would pass, since the loop below would have
         // nothing to compare.
         ASSERT_FALSE(canvases.empty());
         for (engine::Canvas* c : canvases) EXPECT_EQ(c->textScale, PlayerSettings::kLargeText);
       }},
      {"relaxed chase", {"RelaxedChase"}, [](const SaveSettings& s) { return s.RelaxedChase; },
       [](UISettingsTest& t) { EXPECT_TRUE(PlayerSettings::Load().RelaxedChase); }},
  };
  // Each round must start with no settings file, which ExpectDefaults confirms before a tap is
  // made; the shutdown and the deletion at the end prepare the next round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGameScene();
    ExpectDefaults();
    OpenPage();
    for (const char* name : c.taps) ASSERT_TRUE(Tap("UISettings", name)) << name;
    // Read while the page is still open, so the taps alone must have saved the choice, without a
    // close or a confirm.
    const std::optional<SaveSettings> saved = game::LocalSave::Get<SaveSettings>(game::GameConst::FileName_Settings);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(c.saved(*saved));
    // The first call proves that the choice acts at once in the running scene; the one after
    // Restart proves that it is applied again on load.
    c.applies(*this);
    game::LocalSave::Flush();
    Restart();
    c.applies(*this);
    OpenPage();
    EXPECT_TRUE(c.saved(static_cast<game::UISettings*>(ui().Find("UISettings"))->settings())) << "the page shows it";
    engine::Engine::Instance().Shutdown();
    // Left in place, the file would carry this choice into the next case and break its check of
    // the defaults.
    game::LocalSave::DeleteFile(game::GameConst::FileName_Settings);
  }
}

// The two halves of the relaxed chase, on real spawns: slower cars, and side spawns as far again
// beyond the view's edge. Off, both are today's.
TEST_F(UISettingsTest, TheRelaxedChaseSlowsEnemiesAndSpawnsThemFurtherOutBesideTheView) {
  // Indexed by the bool of the loop: 0 holds the distance with the choice off, 1 with it on.
  float farthest[2] = {0, 0};
  for (bool relaxed : {false, true}) {
    SCOPED_TRACE(relaxed);
    // The file has to be there before the scene loads. The first pass writes none and so plays the
    // defaults.
    if (relaxed) WriteFile("Settings.json", "{\"RelaxedChase\":true}\n");
    LoadGameScene();
    SkipTutorial();
    StartRun();
    auto* spawner = scene().FindObjectOfType<game::EnemyRefresh>();
    engine::SceneObject* camera = scene().FindWithTag(game::GameConst::maincamera_Tag);
    ASSERT_TRUE(spawner && camera);
    std::vector<game::EnemyBehavior*> enemies;
    // Enemies appear only as the run goes on, so the scene is searched again after each step, up
    // to 900 of them. The list is cleared first so that it holds only the enemies of the latest
    // search.
    ASSERT_TRUE(StepUntil(
        [&] {
          enemies.clear();
          for (engine::SceneObject* root : scene().roots()) root->GetComponentsInChildren(enemies);
          return !enemies.empty();
        },
        900));
    // With the choice off the factor is 1, so the first pass also proves that the speed is left
    // unchanged.
    EXPECT_FLOAT_EQ(enemies[0]->moveSpeed,
                    enemies[0]->defaultmoveSpeed * (relaxed ? PlayerSettings::kRelaxedEnemySpeed : 1));
    const float x = camera->transform()->position().x;
    // Takes 400 spawn positions and keeps the largest sideways distance from the camera, on either
    // side.
    for (int i = 0; i < 400; ++i)
      farthest[relaxed] = std::max(farthest[relaxed], std::abs(spawner->GetRefreshPosition().x - x));
    engine::Engine::Instance().Shutdown();
  }
  // Subtracting the two maxima cancels the distance they share and leaves the extra one. Both are
  // sampled and may fall short of the true limit, hence the tolerance.
  EXPECT_NEAR(farthest[1] - farthest[0], PlayerSettings::kRelaxedSideSpawn, 0.2f);
}

TEST_F(UISettingsTest, ADamagedOrUnreadableSettingsFilePlaysAsTheDefaultsAndIsLeftAsItWas) {
  // Three kinds of damage: JSON that is cut off, valid JSON of the wrong shape, and a known key
  // with a value of the wrong type.
  for (const char* text : {"{\"StickSize\":", "[1,2]", "{\"FixedStick\":\"yes\"}"}) {
    SCOPED_TRACE(text);
    WriteFile("Settings.json", text);
    LoadGameScene();
    ExpectDefaults();
    // The frames and the flush give a pending write its chance to reach the disk before the file
    // is compared.
    Step(30);
    game::LocalSave::Flush();
    EXPECT_EQ(ReadFile("Settings.json"), text) << "nothing is written over it";
    engine::Engine::Instance().Shutdown();
    // Matching by prefix also removes files beside it whose names only begin with Settings.json,
    // so the next text starts clean.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      if (entry.path().filename().string().starts_with("Settings.json")) std::filesystem::remove(entry.path());
  }
  // One that cannot be read at all (a folder in its place) is held, and the defaults play.
  std::filesystem::create_directory(dataDir / "Settings.json");
  engine::FileStore::Instance().Forget();
  LoadGameScene();
  ExpectDefaults();
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "Settings.json"));
}

TEST_F(UISettingsTest, OutOfRangeValuesAreBroughtIntoRange) {
  // Each value lies outside its range, one of them below it. A stick size of 7 stops at the last
  // step; it does not wrap round as the button does.
  WriteFile("Settings.json", "{\"MusicVolume\":250,\"EffectsVolume\":-5,\"StickSize\":7,\"DeadZone\":99}\n");
  LoadGameScene();
  const SaveSettings s = PlayerSettings::Load();
  EXPECT_EQ(s.MusicVolume, 100);
  EXPECT_EQ(s.EffectsVolume, 0);
  EXPECT_EQ(s.StickSize, SaveSettings::kStickSteps - 1);
  EXPECT_EQ(s.DeadZone, SaveSettings::kMaxDeadZone);
  // The corrected value must reach the audio as well: -5 becomes 0, and the effects are silent.
  EXPECT_FLOAT_EQ(sound().Sound->volume, 0);
}

}  // namespace
