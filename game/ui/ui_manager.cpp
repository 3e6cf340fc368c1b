/*
 * Makes panels on demand and keeps them by key. Show records the request, takes the panel from
 * UIDic or has MakePanel build it from a pooled copy and its registered type, then passes the
 * arguments on. The component types must be registered and the pools filled before a panel is
 * asked for; otherwise the request yields nullptr.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/component_registry.h"
#include "game/core/pool_mgr.h"
#include "game/flow/sound_manager.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_main.h"
#include "game/ui/ui_pass.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_revive.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_skin.h"
#include "game/ui/ui_speed.h"
#include "game/ui/ui_start.h"

namespace game {

UIManager::UIManager() { shown_.reserve(kShownRecordSize); }

void UIManager::Initialize() {
  UIDic.clear();
  // The game:: prefix is needed because the member UIMain hides the class name here.
  UIMain = Show<game::UIMain>(false);
  Show<UIStart>(true);
  for (std::string_view key : {UIRevive::kPanelKey, UIPass::kPanelKey, UIPause::kPanelKey, UISkin::kPanelKey,
                               UISpeed::kPanelKey, UIShop::kPanelKey})
    Prepare(key);
}

// Tests both conditions itself, so a panel that cannot be made yet does not use up its one
// warning.
void UIManager::Prepare(std::string_view key) {
  const PoolMgr::PoolMapType& pools = PoolMgr::Instance()->PoolMap();
  if (Find(key) || !ComponentRegistry::Find(key) || pools.find(key) == pools.end()) return;
  // Hidden, not closed: closing a panel may act (the shop's Close shows the start screen).
  if (UIBase* panel = MakePanel(key)) panel->gameObject()->SetActive(false);
}

// Recorded before the lookup, so a request that fails is in the record too.
UIBase* UIManager::Show(std::string_view key, bool isLast, const EventParams& args) {
  Record(key);
  UIBase* panel = Find(key);
  if (!panel) panel = MakePanel(key);
  if (!panel) return nullptr;
  panel->Show(args);
  if (isLast) panel->transform()->SetAsLastSibling();
  return panel;
}

void UIManager::Close(std::string_view key) {
  if (UIBase* panel = Find(key)) panel->Close();
}

UIBase* UIManager::Find(std::string_view key) const {
  auto it = UIDic.find(std::string(key));  // panel keys fit the string's inline buffer
  return it == UIDic.end() ? nullptr : it->second;
}

void UIManager::InitMain() {
  if (!UIMain) {
    // This key differs from the panel's own, so the skipped reset is logged even after MakePanel
    // has reported UIMain.
    if (FirstReport("UIMain.Init"))
      engine::Debug::LogWarning("UIManager: no HUD panel (UIMain); its reset at run start is skipped");
    return;
  }
  UIMain->Init();
}

UIBase* UIManager::MakePanel(std::string_view key) {
  const ComponentRegistry::Entry* type = ComponentRegistry::Find(key);
  PoolMgr* pools = PoolMgr::Instance();
  bool pooled = pools->PoolMap().find(key) != pools->PoolMap().end();
  if (!type || !pooled) {
    if (FirstReport(key))
      engine::Debug::LogWarning("UIManager: panel " + std::string(key) + " cannot be made yet (no " +
                                (type ? "pool" : "component type") + " of that name); it is skipped");
    return nullptr;
  }
  engine::SceneObject* copy = pools->GetObjectFromPool(key);
  if (!copy) return nullptr;  // the pool manager has said why
  copy->transform()->SetParent(transform(), false);
  copy->transform()->SetLocalScale(engine::Vec3(1));
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    rect->SetOffsetMin(engine::Vec2(0));
    rect->SetOffsetMax(engine::Vec2(0));
  }
  // A template that already carries its panel keeps it.
  UIBase* panel = copy->GetComponent<UIBase>();
  if (!panel) panel = dynamic_cast<UIBase*>(type->add(copy));
  assert(panel && "a panel key must name a UIBase type");
  // The panel keeps only a view of its key, so it gets the registry's name, which lives for the
  // program, not the caller's string. It must be set before Initialize, which looks up the fields
  // by it.
  panel->SetPanelKey(type->name);
  panel->Initialize();
  // Runs after Initialize so that buttons added while binding get the click sound as well.
  ClickOnEveryButton(*copy);
  UIDic.emplace(std::string(key), panel);
  return panel;
}

void UIManager::ClickOnEveryButton(engine::SceneObject& panel) {
  std::vector<engine::Button*> buttons;
  panel.GetComponentsInChildren(buttons, true);
  for (engine::Button* button : buttons)
    button->onClick.AddListener([] { SoundManager::Instance()->PlaySoundWithPath(SoundManager::kClick); });
}

bool UIManager::FirstReport(std::string_view key) {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return false;
  reported_.emplace_back(key);
  return true;
}

// At 64 entries the oldest is dropped first, so the size never passes the capacity reserved in the
// constructor.
void UIManager::Record(std::string_view key) {
  if (shown_.size() == size_t(kShownRecordSize)) shown_.erase(shown_.begin());
  shown_.emplace_back(key);
}

}  // namespace game
