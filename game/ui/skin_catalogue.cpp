/*
 * Answers questions about shop items from constant tables indexed by the SkinID value: name, kind,
 * price entry, picture path and whether it is owned from the start. The name and entry tables must
 * keep the same order as the enum, as nothing else links them.
 */
#include "game/ui/skin_catalogue.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, kSkinCount> kNames = {
    "Car0",     "Car1",     "Car2",         "Car3",         "Car4",         "Car5",         "Car6",
    "Car7",     "Car8",     "Car9",         "Car10",        "Car11",        "Car12",        "Car13",
    "Car14",    "Car15",    "Expression_0", "Expression_1", "Expression_2", "Expression_3", "Expression_4",
    "Exhaust0", "Exhaust1", "Exhaust2",     "Exhaust3",     "Exhaust4",     "Exhaust5"};

constexpr SkinEntry kCar(std::string_view des, std::string_view unlock, int32_t price, int32_t level) {
  return {des, unlock, price, level};
}
constexpr SkinEntry kExpression{"expression", "consume400", 400, 0};
constexpr SkinEntry kExhaust{"exhaust", "consume400", 400, 0};

// Index = SkinID value; entry 0 (Car0) is never read.
constexpr std::array<SkinEntry, kSkinCount> kEntries = {
    kCar("", "", 0, 0),
    kCar("Des_Car1", "Unlock_Car1", 0, 5),
    kCar("Des_Car2", "Unlock_Car2", 600, 20),
    kCar("Des_Car3", "Unlock_Car3", 800, 30),
    kCar("Des_Car4", "Unlock_Car4", 400, 10),
    kCar("Des_Car5", "Unlock_Car5", 600, 20),
    kCar("Des_Car6", "Unlock_Car6", 1000, 40),
    kCar("Des_Car7", "Unlock_Car7", 400, 10),
    kCar("Des_Car8", "Unlock_Car8", 600, 20),
    kCar("Des_Car9", "Unlock_Car9", 1000, 40),
    kCar("Des_Car10", "Unlock_Car10", 600, 20),
    kCar("Des_Car11", "Unlock_Car11", 1000, 30),
    kCar("Des_Car12", "Unlock_Car12", 1200, 40),
    kCar("Des_Car13", "Unlock_Car13", 1000, 10),
    kCar("Des_Car14", "Unlock_Car14", 1200, 20),
    kCar("Des_Car15", "Unlock_Car15", 2000, 50),
    kExpression,
    kExpression,
    kExpression,
    kExpression,
    kExpression,
    kExhaust,
    kExhaust,
    kExhaust,
    kExhaust,
    kExhaust,
    kExhaust,
};

bool InRange(SkinID id) { return int32_t(id) >= 0 && int32_t(id) < kSkinCount; }

}  // namespace

// Values up to 15 are cars, 16 to 20 expressions and the rest exhausts. There is no range check,
// so a new item in the middle means moving these limits.
SkinKind KindOf(SkinID id) {
  int32_t v = int32_t(id);
  return v < 16 ? SkinKind::Car : v <= 20 ? SkinKind::Expression : SkinKind::Exhaust;
}

constexpr std::string_view kShopPictureFolder = "Sprite/UI/ShopUI/Car/";
// Checks at compile time that the folder plus any name fits the room, because the copying below
// tests no bounds. The longest, an expression, takes 21 + 12 = 33 characters.
static_assert(std::all_of(kNames.begin(), kNames.end(), [](std::string_view name) {
  return kShopPictureFolder.size() + name.size() <= PicturePathRoom().size();
}));

// The result points into ROOM, so it lasts only until ROOM is reused or destroyed, and no
// terminating zero is written. An id out of range gives the folder alone.
std::string_view ShopPicturePath(SkinID id, PicturePathRoom& room) {
  const std::string_view name = NameOf(id);
  char* end = std::copy(kShopPictureFolder.begin(), kShopPictureFolder.end(), room.begin());
  end = std::copy(name.begin(), name.end(), end);
  return std::string_view(room.data(), size_t(end - room.data()));
}

std::string_view NameOf(SkinID id) { return InRange(id) ? kNames[size_t(id)] : std::string_view(); }

std::optional<SkinEntry> EntryOf(SkinID id) {
  // Car0 has only a placeholder entry, so it gets the same empty answer as an id out of range;
  // callers must test for it.
  if (!InRange(id) || id == SkinID::Car0) return std::nullopt;
  return kEntries[size_t(id)];
}

bool OwnedFromStart(SkinID id) { return id == SkinID::Car0 || id == SkinID::Expression_0 || id == SkinID::Exhaust0; }

}  // namespace game
