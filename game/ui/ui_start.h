#pragma once
// The title screen: the chosen car, start (the car flies up the screen, then a run starts), shop,
// settings (sound and vibration toggles, saved in "SoundAndMusic.json"), the tuning panel, the
// ranking (UIRank, in place of this screen) and a support button that does nothing. The `coming`
// text of the old ranking message stays, never shown. During the guided shop
// visit (args [0] true) two figures point at the shop button.
//
// Children looked up by name: BG, StartButton, SupportButton, RankBuuton, ShopButton, SettingButton,
// Test, PlayerCar, figure, FigurePanl, Sound, Shake, More, coming.
#include <string_view>

#include "engine/core/routine.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class BaseEventMsg;

class UIStart : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIStart";

  ~UIStart() override;

  engine::Image* BG = nullptr;
  engine::Button* StartButton = nullptr;
  engine::Button* SupportButton = nullptr;
  engine::Button* RankBuuton = nullptr;
  engine::Button* ShopButton = nullptr;
  engine::Button* SettingButton = nullptr;
  engine::Button* Test = nullptr;
  engine::Image* PlayerCar = nullptr;
  engine::SceneObject* figure = nullptr;
  engine::SceneObject* FigurePanl = nullptr;
  engine::Toggle* Sound = nullptr;
  engine::Toggle* Shake = nullptr;
  engine::Button* More = nullptr;  // the settings page; shown with the toggles
  engine::Text* coming = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;

  void HandleCarId(const BaseEventMsg& Msg);
  void SetPlayerSkin();
  void onClickSetting();
  void onClickStart();
  void Save();
  bool isTip() const { return isTip_; }

 private:
  engine::Routine CarMove();
  void LoadSettings();
  void OnSound(bool on);
  void OnShake(bool on);
  void ApplySound(bool on);
  void ApplyShake(bool on);

  engine::WaitForEndOfFrame wait;
  bool isTip_ = false;
  bool listening_ = false;
  bool loadingSettings_ = false;  // the toggles show what is saved: nothing to write back
};

}  // namespace game
