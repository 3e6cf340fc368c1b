#pragma once
// One shop item button: its picture (tapped to choose it), the mark of the chosen item, the lock of
// an item not owned, and its background. The shop sets SkinID and the three states.
//
// Children looked up by name: SkinImage, isCheckImage, isHaveImage, BgImage.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/skin_id.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class Skin : public engine::Component {
 public:
  engine::Button* SkinImage = nullptr;
  engine::Image* isCheckImage = nullptr;
  engine::Image* isHaveImage = nullptr;
  engine::Image* BgImage = nullptr;
  std::string description;  // not used
  game::SkinID SkinID = game::SkinID::Car0;

  // Binds the children above by name.
  void Initialize();

  bool isHave() const { return ishave; }
  void SetIsHave(bool v);
  bool isCheck() const { return ischeck; }
  void SetIsCheck(bool v);
  bool isClick() const { return isclick; }
  void SetIsClick(bool v) { isclick = v; }

  engine::Sprite* Sprite() const;
  void SetSkin(std::string_view path);
  void SetSkin(engine::Sprite* sprite);
  void setCheck(std::string_view path);

 private:
  void ShowMark();
  bool ishave = false;
  bool ischeck = false;
  bool isclick = false;
};

}  // namespace game
