/*
 * Shows the level-passed panel, pays its reward and starts the next run. Show slides the panel in,
 * schedules a freeze of game time for the end of the slide and adds the coins at once, so the
 * payment does not wait for the button. The continue handler then lifts the freeze and restarts
 * the run. SlideIn and EndPlayerCar are free functions that work on whatever panel they are given.
 */
#include "game/ui/ui_pass.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_const.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/car_health.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr int32_t kRewardPerLevel = 10;
constexpr int32_t kMaxReward = 100;

}  // namespace

void SlideIn(UIBase& panel) {
  // One screen height above, in the canvas's units.
  engine::Canvas* canvas = engine::CanvasOf(*panel.gameObject());
  float height = canvas ? canvas->Size(engine::ScreenSize()).y : engine::ScreenSize().y;
  panel.transform()->SetLocalPosition(engine::Vec3(0, height, 0));
  // The tween ends at the local origin, so a panel's resting place must be zero for it to land
  // where it belongs.
  engine::Tweens::LocalMove(panel.transform(), engine::Vec3(0), kSlideSeconds);
}

void EndPlayerCar(UIBase& panel) {
  engine::SceneObject* car = panel.scene()->FindWithTag(GameConst::player_Tag);
  if (!car) return;
  if (CarHealth* health = car->GetComponent<CarHealth>()) health->DestoryCar(false);
}

void UIPass::Initialize() {
  UIBase::Initialize();
  BackButton->onClick.AddListener([this] { onClickContinue(); });
}

void UIPass::Show(const EventParams&) {
  gameObject()->SetActive(true);
  SlideIn(*this);
  GameManager* gm = GameManager::Instance();
  // Only while the panel is still up: continued sooner, the freeze would stop the next run.
  gm->DelayHandle(kSlideSeconds, [this] {
    if (gameObject()->activeSelf()) engine::Time::SetTimeScale(0);
  });
  int32_t level = LevelManager::Instance()->Level;
  // Comparing the level before multiplying also keeps a huge level from overflowing. Level 3 pays
  // 30, level 10 and above pay 100, and zero or a negative level pays 0.
  int32_t reward = level >= kMaxReward / kRewardPerLevel ? kMaxReward : std::max(level, 0) * kRewardPerLevel;
  RewardNum->text.assign("X ");
  AppendNumber(RewardNum->text, reward);
  int32_t balance = gm->CoinCount();
  // A balance at the top of the range stays there rather than wrapping.
  gm->SetCoinCount(balance > INT32_MAX - reward ? INT32_MAX : balance + reward);
}

void UIPass::Close() { gameObject()->SetActive(false); }

void UIPass::onClickContinue() {
  UIManager::Instance()->Close(kPanelKey);
  // Time must run again before StartGame, or the new run would begin under the freeze that Show
  // scheduled.
  engine::Time::SetTimeScale(1);
  GameManager* gm = GameManager::Instance();
  gm->isStart = false;
  EndPlayerCar(*this);
  gm->StartGame();
}

}  // namespace game
