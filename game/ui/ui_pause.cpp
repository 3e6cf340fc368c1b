/*
 * Runs the pause panel and its two ways out of a paused run. Show sets the caption and the logo
 * picture afresh at each opening, but neither sets the isPause flag nor stops time. Continuing
 * clears the flag and restores the time scale; exiting hands the run to GameManager::LeaveRun and
 * swaps this panel for the start screen.
 */
#include "game/ui/ui_pause.h"

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pass.h"
#include "game/ui/ui_start.h"

namespace game {

void UIPause::Initialize() {
  UIBase::Initialize();
  ContinueButton->onClick.AddListener([this] { onclickContinue(); });
  ExitButton->onClick.AddListener([this] { onClickExit(); });
}

void UIPause::Show(const EventParams&) {
  gameObject()->SetActive(true);
  Continue->SetText(engine::Localization::Text("continue"));
  GameManager* gm = GameManager::Instance();
  // The game manager's camera is preferred, with the engine's main camera as fallback. That one
  // may be null too, so the aspect is read behind a check.
  engine::Camera* camera = gm && gm->mainCamera ? gm->mainCamera : engine::Camera::main();
  bool wide = camera && camera->aspect() > 0;
  LogoImage->SetSprite(engine::Assets::Load<engine::Sprite>(wide ? "Sprite/UI/pause1" : "Sprite/UI/pause"));
}

void UIPause::Close() { gameObject()->SetActive(false); }

void UIPause::onclickContinue() {
  UIManager::Instance()->Close(kPanelKey);
  GameManager* gm = GameManager::Instance();
  gm->isPause = false;
  engine::Time::SetTimeScale(1);
  // Paused after a crash, the run is over: its music stays off.
  if (gm->CarOut()) SoundManager::Instance()->ContinuePlay();
}

void UIPause::onClickExit() {
  // The run is left first, so the start screen comes up over a run that has already ended.
  GameManager::Instance()->LeaveRun();
  UIManager::Instance()->Close(kPanelKey);
  UIManager::Instance()->Show<UIStart>(false);
}

}  // namespace game
