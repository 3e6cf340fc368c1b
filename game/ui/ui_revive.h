#pragma once
// The revive panel, 1.5 s after the last life is lost: revive once per run for a rewarded video,
// restart the level at once, or give up for the start screen. Children looked up by name:
// fillImage, ReviveButton, Restart, RevivieText, RestartText, NoRevive.
//
// While no rewarded video is loaded the revive button is plainly off (the grey button picture)
// and says so ("Loading"); it comes on by itself once a video has loaded, unless this run has
// had its revive.
#include <string_view>

#include "engine/core/scene_singleton.h"
#include "game/services/mopub_loader.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class UIRevive : public UIBase, public engine::SceneSingleton<UIRevive, engine::SingletonSlot::kSetByClaim> {
 public:
  static constexpr std::string_view kPanelKey = "UIRevive";

  // Instance(): the revive panel once set up; the game controller clears isRevived through it at every run
  // start.
  engine::Image* fillImage = nullptr;
  engine::Button* ReviveButton = nullptr;
  engine::Button* Restart = nullptr;
  engine::Text* RevivieText = nullptr;
  engine::Text* RestartText = nullptr;
  engine::Button* NoRevive = nullptr;
  bool isRevived = false;  // revived once in this run

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
  void Update() override;
  void isForbidRevive(bool isforbid);
  void onClickStart();
  // The ad loader's answer when the rewarded video closes.
  void OnRewardClosed(MopubLoader::ADState state);

 private:
  static bool VideoLoaded();
  // The button's state from the ad loader and this run's revive.
  void ShowReviveOffer();

  engine::Sprite* onPicture_ = nullptr;   // the button's own picture
  engine::Sprite* offPicture_ = nullptr;  // the grey one, while it is off
  bool loaded_ = false;                   // what the button last showed
};

}  // namespace game
