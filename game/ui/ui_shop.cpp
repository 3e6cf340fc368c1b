/*
 * Runs the shop: it lists the items, marks those chosen and owned, sells them and saves the
 * choice. Initialize builds the descriptions and the Skins list, and each Show reads the choices,
 * level and ownership from the saves again. A click picks an item and equips it if owned; the
 * unlock button buys the picked item, writing shop and coins together before anything changes in
 * memory. In a guided visit, isTip limits the choice to Car1 and three figures point the way from
 * item to unlock to Close.
 */
#include "game/ui/ui_shop.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/base_event_msg.h"
#include "game/core/coin.h"
#include "game/core/event_manger.h"
#include "game/core/exhaust.h"
#include "game/core/expression.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/save_car_id.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/ui/scroll_page.h"
#include "game/ui/skin.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int kFirstExpression = int(SkinID::Expression_0);

// Gives the name of the item's child in the content, "Skin (3)" for 3.
std::string ItemName(int i) {
  std::string name = "Skin (";
  AppendNumber(name, i);
  name += ")";
  return name;
}

}  // namespace

void UIShop::Initialize() {
  UIBase::Initialize();
  descripts.clear();
  owned_.reserve(kSkinCount);
  InitDescripts();
  InitSkins();
  // The listeners go on last, since they are attached to the items InitSkins has just collected.
  AddListener();
}

void UIShop::InitDescripts() {
  for (int i = 0; i < kSkinCount; ++i)
    if (std::optional<SkinEntry> entry = EntryOf(SkinID(i)))
      descripts.emplace(
          SkinID(i), CommodityDescript(engine::Localization::Get(entry->descriptionTerm),
                                       engine::Localization::Get(entry->unlockTerm), entry->price, entry->unlockLevel));
  // The two lines show these texts: room for the longest, so picking an item takes no memory.
  for (const auto& [id, entry] : descripts) {
    if (Description) Description->text.reserve(entry.Descripts.size());
    if (UnLockTxt) UnLockTxt->text.reserve(entry.Unlock.size());
  }
  if (ScrollView && Content) ScrollView->pages.reserve(Content->children().size());
}

void UIShop::InitSkins() {
  // The index in Skins equals the SkinID, with null holding the place of a missing item. Loops
  // over the list therefore have to skip nulls.
  Skins.clear();
  for (int i = 0; i < kSkinCount; ++i) {
    engine::Transform* found = Helper::FindChild(Content, ItemName(i));
    if (!found) {
      // A template error: the item cannot be shown, and everything indexed by SkinID would slip.
      engine::Debug::LogError("UIShop: the content has no \"" + ItemName(i) + "\"; the shop has no such item");
      Skins.push_back(nullptr);
      continue;
    }
    Skin* item = found->gameObject()->GetComponent<Skin>();
    if (!item) item = static_cast<Skin*>(Helper::AddScript(found->gameObject(), "Skin"));
    item->Initialize();
    item->SkinID = SkinID(i);
    Skins.push_back(item);
  }
}

engine::Routine UIShop::SetSkin() {
  for (size_t i = 0; i < Skins.size(); ++i) {
    if (!Skins[i]) continue;
    PicturePathRoom room;
    Skins[i]->SetSkin(engine::Assets::Load<engine::Sprite>(ShopPicturePath(Skins[i]->SkinID, room)));
  }
  co_await wait;
}

void UIShop::AddListener() {
  for (Skin* item : Skins)
    if (item && item->SkinImage) item->SkinImage->onClick.AddListener([this, item] { onClick(item); });
  UnLockButton->onClick.AddListener([this] { onClickUnLock(); });
  CloseButton->onClick.AddListener([this] { Close(); });
}

void UIShop::Show(const EventParams& args) {
  // The first argument, when there is one, says whether this is a guided visit; without arguments
  // it is an ordinary one.
  isTip = args.size() > 0 && args[0].Get<bool>();
  if (isTip && ScrollView) ScrollView->targethorizontal = 0;
  skin_figure->SetActive(isTip);
  unlock_figure->SetActive(false);
  close_figure->SetActive(false);
  gameObject()->SetActive(true);
  // The pictures go on at the first showing, not when the panel is made at load: made then,
  // the routine would take its slot in the scene's schedule long before play reaches the shop.
  if (!pictured_) {
    pictured_ = true;
    StartCoroutine(SetSkin(), "SetSkin");
  }
  // The check marks must be set before the loop below, which looks for the checked car to show its
  // texts.
  InitCheck();
  for (Skin* item : Skins)
    if (item && KindOf(item->SkinID) == SkinKind::Car && item->isCheck()) {
      UnLockTxt->SetText(getUnLockString(item));
      Description->SetText(getDesString(item));
      break;
    }
  std::optional<LocalLevel> saved = LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel);
  // Without a saved level the player counts as being at level 1, which judgeUnlock then compares
  // with each item's unlock level.
  level = saved ? saved->level : 1;
  CoinTxt->text.clear();
  AppendNumber(CoinTxt->text, GameManager::Instance()->CoinCount());
  LevelTxt->text.clear();
  AppendNumber(LevelTxt->text, level);
  StartCoroutine(CheckIsHave(), "CheckIsHave");
  // Ownership is known now. A guided visit with Car1 already owned has nothing to buy: it points
  // on at Close rather than at an item whose unlock button would stay grey.
  if (isTip && Skins.size() > size_t(SkinID::Car1) && Skins[size_t(SkinID::Car1)] &&
      Skins[size_t(SkinID::Car1)]->isHave())
    GuideTo(close_figure);
}

void UIShop::GuideTo(engine::SceneObject* figure) {
  for (engine::SceneObject* f : {skin_figure, unlock_figure, close_figure}) f->SetActive(f == figure);
}

// Restores one check mark per kind from the saves. The array is indexed by SkinKind, so its order
// must stay car, expression, exhaust. Cars and exhausts are saved as their SkinID, expressions as
// an offset: a saved 2 marks the item at kFirstExpression + 2. With nothing saved, item 0, the
// first expression and Exhaust0 are marked.
void UIShop::InitCheck() {
  std::optional<SaveCarID> car = LocalSave::Get<SaveCarID>(GameConst::FileName_CarId);
  std::optional<Expression> expression = LocalSave::Get<Expression>(GameConst::FileName_Expression);
  std::optional<Exhaust> exhaust = LocalSave::Get<Exhaust>(GameConst::FileName_Exhaust);
  // Saved numbers may be anything: 64 bits keep the sum exact, and a value of no item marks none.
  const int64_t chosen[] = {car ? car->CarID : 0, int64_t(expression ? expression->expression : 0) + kFirstExpression,
                            exhaust ? exhaust->exhaust : int(SkinID::Exhaust0)};
  for (Skin* item : Skins) {
    if (!item) continue;
    item->SetIsCheck(false);
    item->SetIsClick(false);
  }
  for (Skin* item : Skins)
    if (item && int64_t(item->SkinID) == chosen[int(KindOf(item->SkinID))]) item->SetIsCheck(true);
}

// The ownership is set before the co_await, and Show relies on that: it asks isHave right after
// starting this routine. With a saved shop, an item counts as owned if its first entry has Has
// equal to 1, and an item without an entry is not owned. With no save, OwnedFromStart decides.
engine::Routine UIShop::CheckIsHave() {
  const bool saved = LocalSave::Read(GameConst::FileName_Shop, owned_);
  for (Skin* item : Skins) {
    if (!item) continue;
    bool owned = false;
    if (saved) {
      for (const SaveItem& entry : owned_)
        if (entry.Id == int32_t(item->SkinID)) {
          owned = entry.Has == 1;
          break;
        }
    } else {
      owned = OwnedFromStart(item->SkinID);
    }
    item->SetIsHave(owned);
  }
  co_await wait;
}

// The check mark is one per kind, while the click mark is one for the whole shop and tells
// onClickUnLock what to buy. An item not yet owned gets both marks, but its choice is not saved,
// so the next Show puts the check back on the saved item.
void UIShop::onClick(Skin* skin) {
  if (isTip && skin->SkinID != SkinID::Car1) return;
  SkinKind kind = KindOf(skin->SkinID);
  for (Skin* item : Skins)
    if (item && KindOf(item->SkinID) == kind) item->SetIsCheck(false);
  for (Skin* item : Skins)
    if (item) item->SetIsClick(false);
  skin->SetIsCheck(true);
  skin->SetIsClick(true);
  UnLockTxt->SetText(getUnLockString(skin));
  Description->SetText(getDesString(skin));
  setUnlockButton(skin);
  if (skin->isHave()) {
    SaveSkin(true, skin->SkinID);
    SendCarId(skin->SkinID);
  }
  // In the guided visit: on to the unlock button, or to Close when there is nothing to buy.
  if (isTip) GuideTo(UnLockButton->enabled() ? unlock_figure : close_figure);
}

void UIShop::onClickUnLock() {
  Skin* item = nullptr;
  for (Skin* s : Skins)
    if (s && s->isClick()) {
      item = s;
      break;
    }
  // Beyond price and level, judgeUnlock makes sure the item has an entry, which lets the price be
  // read through Find below without a null check.
  if (!item || !judgeUnlock(item)) return;
  // The item and its price are one change of the shop and the balance, made durable together:
  // coins are spent only once the item is owned for good, and a purchase the disk refuses costs
  // nothing and owns nothing.
  std::vector<SaveItem>& list = owned_;
  list.clear();
  // Writes the full list, one entry per SkinID, with the new item counted as owned though its own
  // flag is not set yet. Owning 0 and 2 and buying 5 gives 1 for 0, 2 and 5, and 0 for the rest.
  for (size_t i = 0; i < Skins.size(); ++i)
    list.push_back({int32_t(i), Skins[i] && (Skins[i] == item || Skins[i]->isHave()) ? 1 : 0});
  GameManager* gm = GameManager::Instance();
  const int32_t balance = gm->CoinCount() - Find(item->SkinID)->ConsumeCoin;  // judgeUnlock: price <= balance
  if (!LocalSave::WriteTogether(GameConst::FileName_Shop, list, GameConst::FileName_Coin, Coin{.CoinCount = balance}))
    return;
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kBuy);
  // Ownership is set first, so setUnlockButton finds the item owned and turns the button off.
  item->SetIsHave(true);
  setUnlockButton(item);
  // Brings the balance in memory down to the one already written: with 250 coins and a price of
  // 200, both are 50. It must come before the coin text is redrawn.
  DeductCoin(item->SkinID);
  SaveSkin(true, item->SkinID);
  SendCarId(item->SkinID);
  unlock_figure->SetActive(false);
  skin_figure->SetActive(false);
  close_figure->SetActive(isTip);
  CoinTxt->text.clear();
  AppendNumber(CoinTxt->text, gm->CoinCount());
}

const UIShop::CommodityDescript* UIShop::Find(SkinID id) const {
  auto it = descripts.find(id);
  return it == descripts.end() ? nullptr : &it->second;
}

// An item without an entry gives an empty text, which clears the line rather than leaving the last
// item's words; getUnLockString does the same.
std::string_view UIShop::getDesString(const Skin* skin) const {
  const CommodityDescript* entry = skin ? Find(skin->SkinID) : nullptr;
  return entry ? std::string_view(entry->Descripts) : std::string_view();
}

std::string_view UIShop::getUnLockString(const Skin* skin) const {
  const CommodityDescript* entry = skin ? Find(skin->SkinID) : nullptr;
  return entry ? std::string_view(entry->Unlock) : std::string_view();
}

bool UIShop::judgeUnlock(const Skin* skin) const {
  const CommodityDescript* entry = skin ? Find(skin->SkinID) : nullptr;
  // Exact amounts are enough: a price of 200 at unlock level 5 passes with 200 coins at level 5,
  // and fails with 199 coins or at level 4.
  return entry && GameManager::Instance()->CoinCount() >= entry->ConsumeCoin && level >= entry->UnlockLevel;
}

void UIShop::setUnlockButton(const Skin* skin) {
  // An owned item turns the button off even when the player could pay for it, so nothing is bought
  // twice.
  bool canBuy = !skin->isHave() && judgeUnlock(skin);
  UnLockButton->SetEnabled(canBuy);
  if (engine::Image* picture = UnLockButton->GetComponent<engine::Image>())
    picture->color = canBuy ? engine::Color::White() : kGrey;
}

void UIShop::DeductCoin(SkinID skinID) {
  if (const CommodityDescript* entry = Find(skinID)) {
    GameManager* gm = GameManager::Instance();
    gm->SetCoinCount(gm->CoinCount() - entry->ConsumeCoin);
  }
}

// Files the choice by the range its number falls in: below 16 as a car, 16 to 20 as an expression,
// above that as an exhaust. Expressions are stored less kFirstExpression, which InitCheck adds
// back, so the two must change together.
void UIShop::SaveSkin(bool isSave, SkinID skinid) {
  if (!isSave) return;
  int value = int(skinid);
  if (value < 16)
    LocalSave::Write(GameConst::FileName_CarId, SaveCarID{.CarID = value});
  else if (value <= 20)
    LocalSave::Write(GameConst::FileName_Expression, Expression{.expression = value - kFirstExpression});
  else
    LocalSave::Write(GameConst::FileName_Exhaust, Exhaust{.exhaust = value});
}

// Despite the name, the event carries the SkinID of whichever kind was picked, expressions and
// exhausts included.
void UIShop::SendCarId(SkinID skinID) {
  EventManger::Instance().SendEvent(GameEventType::UIStart_CarId, EventParams{EventParam(skinID)});
}

void UIShop::Close() {
  // The start screen is shown before this panel goes inactive.
  UIManager::Instance()->Show<UIStart>(true);
  gameObject()->SetActive(false);
}

}  // namespace game
