#pragma once
// The HUD: coins, lives, level, the gun gauge and a line of goal progress, a pause and a back
// button, and the level card shown at every run start until it is tapped or 2 s have passed, which
// lets play begin (GameManager::UIMain_Click). Made first by UIManager and never closed.
//
// Children looked up by name: PauseButton, BackButton, Slider, PassLevel, LifeImage, LifeTxt,
// CoinNum, Level, LevelButton, LevelTxt.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/level_type.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BaseEventMsg;

class UIMain : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIMain";

  ~UIMain() override;

  engine::Button* PauseButton = nullptr;
  engine::Button* BackButton = nullptr;
  engine::Slider* Slider = nullptr;
  engine::Text* PassLevel = nullptr;
  engine::Image* LifeImage = nullptr;
  engine::Text* LifeTxt = nullptr;
  engine::Text* CoinNum = nullptr;
  engine::Text* Level = nullptr;
  engine::Button* LevelButton = nullptr;
  engine::Text* LevelTxt = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
  // At every run start, after the level tracker is set up.
  void Init();
  // The run is over however it ended: its card goes and can no longer begin play.
  void OnRunEnded();

  void ListerGetCoin(const BaseEventMsg& Msg);
  void ListerLifeChange(const BaseEventMsg& Msg);
  void ListerLevelChange(const BaseEventMsg& Msg);
  void ListerCoinNumChange(const BaseEventMsg& Msg);
  void onClickLevel();

  // The goal's name and the unit after its target ("s" for timed goals). The target itself is
  // the level tracker's (LevelManager::Target), so the HUD never disagrees with the pass test.
  std::string_view getLevelTarget(LevelType type) const;
  std::string_view getlast(LevelType type) const;

 private:
  engine::Routine SetSlider(float time);
  engine::Routine SetPassLevelNum();
  engine::Routine CancelTarget();
  void WriteProgress();

  engine::WaitForEndOfFrame wait;
  engine::RoutineHandle progress_;
  bool progressStarted_ = false;
  bool cardUp_ = false;  // this run start has not begun play yet
  bool listening_ = false;
  int level = 0;
  int leveltypeCount = 0;
  LevelType leveltype = LevelType::NULL_;
};

}  // namespace game
