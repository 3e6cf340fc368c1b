/*
 * Offers a revive for a rewarded video, a restart or a way back to the start screen. The revive
 * button depends on two facts, whether a video is loaded and whether this run has used its revive;
 * ShowReviveOffer turns them into the button's look and caption. Update repeats that when the
 * loaded state changes, and OnRewardClosed grants the revive when the ad reports a reward.
 */
#include "game/ui/ui_revive.h"

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/services/analytics_mgr.h"
#include "game/services/mopub_loader.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pass.h"
#include "game/ui/ui_start.h"

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void UIRevive::Initialize() {
  UIBase::Initialize();
  Claim();
  fillImage->fillAmount = 0;
  isRevived = false;
  // The button's own picture must be taken before isForbidRevive first swaps in the grey one, or
  // there would be nothing to switch back to.
  if (engine::Image* picture = ReviveButton->GetComponent<engine::Image>()) onPicture_ = picture->sprite();
  offPicture_ = engine::Assets::Load<engine::Sprite>("Sprite/UI/Button/Grey");
  ReviveButton->onClick.AddListener([this] {
    if (MopubLoader* ads = MopubLoader::Instance())
      ads->ShowRewardAD([this](MopubLoader::ADState state) { OnRewardClosed(state); });
  });
  NoRevive->onClick.AddListener([] {
    UIManager::Instance()->Close(kPanelKey);
    GameManager::Instance()->LeaveRun();
    UIManager::Instance()->Show<UIStart>(true);
  });
  Restart->onClick.AddListener([this] { onClickStart(); });
}

void UIRevive::Show(const EventParams&) {
  SlideIn(*this);
  gameObject()->SetActive(true);
  fillImage->fillAmount = 1;
  ShowReviveOffer();
}

void UIRevive::Close() { gameObject()->SetActive(false); }

void UIRevive::Update() {
  // The loader is polled, and the button is redrawn only when the answer differs from what it last
  // showed.
  if (VideoLoaded() != loaded_) ShowReviveOffer();
}

bool UIRevive::VideoLoaded() {
  MopubLoader* ads = MopubLoader::Instance();
  return ads && ads->IsRewardADLoaded();
}

void UIRevive::ShowReviveOffer() {
  loaded_ = VideoLoaded();
  // The offer needs both a loaded video and an unused revive. With a video ready but the revive
  // spent, the button is grey yet still reads "Revive"; with neither, it reads "Loading".
  isForbidRevive(!loaded_ || isRevived);
  // Waiting for a video is said; a revive already used is only greyed.
  if (RevivieText)
    if (auto* caption = RevivieText->GetComponent<engine::LocalizedText>())
      caption->SetKey(loaded_ || isRevived ? "Revive" : "Loading");
}

void UIRevive::isForbidRevive(bool isforbid) {
  if (engine::Image* picture = ReviveButton->GetComponent<engine::Image>()) {
    picture->color = isforbid ? kGrey : engine::Color::White();
    // Without the grey picture the button keeps its own and is only tinted.
    if (offPicture_) picture->SetSprite(isforbid ? offPicture_ : onPicture_);
  }
  ReviveButton->SetEnabled(!isforbid);
}

void UIRevive::onClickStart() {
  GameManager::Instance()->StartGame();
  UIManager::Instance()->Close(kPanelKey);
}

void UIRevive::OnRewardClosed(MopubLoader::ADState state) {
  // A click on the ad is counted whether or not the reward was earned.
  if (state.IsClicked)
    if (AnalyticsMgr* analytics = AnalyticsMgr::Instance()) analytics->RewardAd();
  if (!state.IsGetReward) return;  // the panel stays; the player may choose again
  // The flag outlives the panel's closing, so a second loss in the same run finds the button off.
  isRevived = true;
  GameManager::Instance()->Revive();
  UIManager::Instance()->Close(kPanelKey);
}

}  // namespace game
