#include "game/ui/ui_revive.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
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

UIRevive::~UIRevive() {
  if (instance == this) instance = nullptr;
}

void UIRevive::Initialize() {
  UIBase::Initialize();
  instance = this;
  fillImage->fillAmount = 0;
  isRevived = false;
  ReviveButton->onClick.AddListener([this] {
    if (MopubLoader* ads = MopubLoader::Instance())
      ads->ShowRewardAD([this](MopubLoader::ADState state) { OnRewardClosed(state); });
  });
  NoRevive->onClick.AddListener([] {
    UIManager::Instance()->Close(kPanelKey);
    UIManager::Instance()->Show<UIStart>(true);
  });
  Restart->onClick.AddListener([this] { onClickStart(); });
}

void UIRevive::Show(const EventParams&) {
  SlideIn(*this);
  gameObject()->SetActive(true);
  fillImage->fillAmount = 1;
  MopubLoader* ads = MopubLoader::Instance();
  isForbidRevive(!ads || !ads->IsRewardADLoaded() || isRevived);
}

void UIRevive::Close() { gameObject()->SetActive(false); }

void UIRevive::isForbidRevive(bool isforbid) {
  if (engine::Image* picture = ReviveButton->GetComponent<engine::Image>())
    picture->color = isforbid ? kGrey : engine::Color::White();
  ReviveButton->SetEnabled(!isforbid);
}

void UIRevive::onClickStart() {
  GameManager::Instance()->StartGame();
  UIManager::Instance()->Close(kPanelKey);
}

void UIRevive::OnRewardClosed(MopubLoader::ADState state) {
  if (state.IsClicked)
    if (AnalyticsMgr* analytics = AnalyticsMgr::Instance()) analytics->RewardAd();
  if (!state.IsGetReward) return;  // the panel stays; the player may choose again
  isRevived = true;
  GameManager::Instance()->Revive();
  UIManager::Instance()->Close(kPanelKey);
}

}  // namespace game
