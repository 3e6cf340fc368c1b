#pragma once
// The shop: 27 skins (16 cars, 5 expressions, 6 exhausts) on the pages of a horizontal scroll
// view. Tapping an item puts it in focus and, when it is owned, chooses it (saved at once); the
// unlock button buys the item in focus when the coins and the level allow it. In the guided visit
// (args [0] true) only Car1 reacts and figures point the way: item, unlock, close.
//
// Children looked up by name: CoinTxt, LevelTxt, UnLockTxt, Description, DescriptionBg,
// UnlockTxtBg, UnLockButton, Content (holding "Skin (0)" … "Skin (26)"), CloseButton, skin_figure,
// unlock_figure, close_figure, ScrollView (the scroll view, carrying a ScrollPage).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/core/save_item.h"
#include "game/core/skin_id.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ScrollPage;
class Skin;

class UIShop : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIShop";

  // One catalogue entry, its texts in the language active when the shop was made.
  struct CommodityDescript {
    CommodityDescript(std::string des, std::string unlock, int consume, int level)
        : Descripts(std::move(des)), Unlock(std::move(unlock)), ConsumeCoin(consume), UnlockLevel(level) {}
    CommodityDescript(int consume, int level) : ConsumeCoin(consume), UnlockLevel(level) {}
    std::string Descripts;
    std::string Unlock;
    int ConsumeCoin = 0;
    int UnlockLevel = 0;
  };

  engine::Text* CoinTxt = nullptr;
  engine::Text* LevelTxt = nullptr;
  engine::Text* UnLockTxt = nullptr;
  engine::Text* Description = nullptr;
  engine::Image* DescriptionBg = nullptr;
  engine::Image* UnlockTxtBg = nullptr;
  engine::Button* UnLockButton = nullptr;
  engine::Transform* Content = nullptr;
  engine::Button* CloseButton = nullptr;
  engine::SceneObject* skin_figure = nullptr;
  engine::SceneObject* unlock_figure = nullptr;
  engine::SceneObject* close_figure = nullptr;
  ScrollPage* ScrollView = nullptr;
  std::vector<Skin*> Skins;  // index = SkinID value

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;

  void InitDescripts();
  void InitSkins();
  void AddListener();
  void InitCheck();
  void onClick(Skin* skin);
  void onClickUnLock();
  std::string_view getDesString(const Skin* skin) const;
  std::string_view getUnLockString(const Skin* skin) const;
  bool judgeUnlock(const Skin* skin) const;
  void setUnlockButton(const Skin* skin);
  void DeductCoin(SkinID skinID);
  void SaveSkin(bool isSave, SkinID skinid);
  void SendCarId(SkinID skinID);

 private:
  // Shows the guided visit's pointing FIGURE and hides the other two.
  void GuideTo(engine::SceneObject* figure);
  engine::Routine SetSkin();
  engine::Routine CheckIsHave();
  const CommodityDescript* Find(SkinID id) const;

  int level = 1;
  engine::WaitForEndOfFrame wait;
  bool isTip = false;
  bool pictured_ = false;  // the items' pictures have been set (at the first showing)
  std::map<SkinID, CommodityDescript> descripts;
  std::vector<SaveItem> owned_;  // the saved items, read and written in this room
};

}  // namespace game
