/*
 * Shows one shop item's state through its child pictures. Initialize binds the children, and the
 * setters then store a state and redraw what depends on it; missing children are skipped.
 */
#include "game/ui/skin.h"

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/component_registry.h"
#include "game/core/helper.h"

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kChosenBg{0.547f, 0.508f, 0.508f, 1};

engine::Image* PictureOf(engine::Button* button) { return button ? button->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void Skin::Initialize() {
  // The registered field names double as the child names to search for. A field whose child isn't
  // found keeps its value.
  if (const ComponentRegistry::Entry* type = ComponentRegistry::Find("Skin"))
    for (const ComponentRegistry::Field& field : type->fields)
      if (engine::Transform* found = Helper::FindChild(transform(), field.name)) field.set(this, found);
}

void Skin::SetIsHave(bool v) {
  ishave = v;
  if (engine::Image* picture = PictureOf(SkinImage)) picture->color = v ? engine::Color::White() : kGrey;
  if (isHaveImage) isHaveImage->gameObject()->SetActive(!v);
  ShowMark();
}

void Skin::SetIsCheck(bool v) {
  ischeck = v;
  // Without the mark picture the background stays unchanged too, though the state is stored.
  if (!isCheckImage) return;
  ShowMark();
  if (!BgImage) return;
  // The chosen slot has its own picture; without it, the slot is shaded instead.
  engine::Sprite* chosen = v ? engine::Assets::Load<engine::Sprite>("Sprite/UI/ItemBgSelected") : nullptr;
  // A picture outside the atlas counts as absent. White removes any shade left from before.
  if (chosen && chosen->inAtlas) {
    BgImage->SetSprite(chosen);
    BgImage->color = engine::Color::White();
    return;
  }
  // Unchoosing restores the plain picture, since choosing may have replaced it.
  if (!v) BgImage->SetSprite(engine::Assets::Load<engine::Sprite>("Sprite/UI/ItemBg"));
  BgImage->color = v ? kChosenBg : engine::Color::White();
}

void Skin::ShowMark() {
  // The mark needs both states, so both setters call this.
  if (isCheckImage) isCheckImage->gameObject()->SetActive(ischeck && ishave);
}

engine::Sprite* Skin::Sprite() const {
  engine::Image* picture = PictureOf(SkinImage);
  return picture ? picture->sprite() : nullptr;
}

void Skin::SetSkin(std::string_view path) { SetSkin(engine::Assets::Load<engine::Sprite>(path)); }

void Skin::SetSkin(engine::Sprite* sprite) {
  engine::Image* picture = PictureOf(SkinImage);
  // A sprite that fails to load leaves the current picture in place.
  if (sprite && picture) picture->SetSprite(sprite);
}

void Skin::setCheck(std::string_view path) {
  if (engine::Sprite* sprite = engine::Assets::Load<engine::Sprite>(path))
    if (isCheckImage) isCheckImage->SetSprite(sprite);
}

}  // namespace game
