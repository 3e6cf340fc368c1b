/*
 * Passes true to the start screen as args[0], which its shop button later hands on to the shop,
 * then closes this panel; Show and Close merely switch the object's active state.
 */
#include "game/ui/ui_skin.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"

namespace game {

void UISkin::Initialize() {
  UIBase::Initialize();
  CloseButton->onClick.AddListener([] {
    UIManager::Instance()->Show<UIStart>(true, {EventParam(true)});
    UIManager::Instance()->Close(kPanelKey);
  });
}

void UISkin::Show(const EventParams&) { gameObject()->SetActive(true); }

void UISkin::Close() { gameObject()->SetActive(false); }

}  // namespace game
