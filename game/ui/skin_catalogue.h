#pragma once
// What the shop knows of every SkinID: its kind, its name (the picture's file name), and, for the
// 26 items that can be bought, the price, the unlock level and the term keys of its texts. Car0 is
// free, cannot be bought and has no entry.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/skin_id.h"

namespace game {

enum class SkinKind { Car, Expression, Exhaust };

struct SkinEntry {
  std::string_view descriptionTerm;
  std::string_view unlockTerm;
  int32_t price;
  int32_t unlockLevel;
};

inline constexpr int kSkinCount = 27;

SkinKind KindOf(SkinID id);
// "Car0" … "Car15", "Expression_0" … "Expression_4", "Exhaust0" … "Exhaust5".
std::string_view NameOf(SkinID id);
// Room for the path of any shop picture.
using PicturePathRoom = std::array<char, 48>;
// The shop's picture of ID, "Sprite/UI/ShopUI/Car/" + its name, written into ROOM.
std::string_view ShopPicturePath(SkinID id, PicturePathRoom& room);
// The catalogue entry, or absent for Car0 and for values outside the enumeration.
std::optional<SkinEntry> EntryOf(SkinID id);
// Owned before anything is bought: Car0, Expression_0 and Exhaust0.
bool OwnedFromStart(SkinID id);

}  // namespace game
