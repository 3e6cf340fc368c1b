/*
 * Ends the tutorial by one of two routes: Update sees the stick become visible while islead holds,
 * or OnPointerDown takes a tap on the hint and puts the stick under the finger itself. Both set
 * isClick before calling Finish, so the stick made visible by a tap does not finish the overlay
 * again from Update.
 */
#include "game/ui/ui_lead.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

constexpr float kSpawnAfter = 5;  // seconds from the first steering to the first spawn

}  // namespace

void UILead::Show(const EventParams&) {
  gameObject()->SetActive(true);
  engine::SceneObject* stick = scene()->Find("Joystick");
  eTCJoystick = stick ? stick->GetComponent<engine::VirtualJoystick>() : nullptr;
  Panel->SetActive(false);
  isClick = false;
}

void UILead::Close() {
  gameObject()->SetActive(false);
  isClick = false;
}

void UILead::Update() {
  GameManager* gm = GameManager::Instance();
  if (eTCJoystick && !isClick && gm && gm->islead && eTCJoystick->visible) {
    isClick = true;
    Finish();
  }
}

void UILead::OnPointerDown(const engine::PointerEventData& data) {
  if (!data.hit || !lead) return;
  engine::Transform* first = lead->transform()->childCount() > 0 ? lead->transform()->GetChild(0) : nullptr;
  bool onHint = data.hit->name == lead->name || (first && data.hit->name == first->gameObject()->name);
  if (!onHint) return;
  isClick = true;
  if (eTCJoystick) {
    eTCJoystick->visible = true;
    eTCJoystick->transform()->SetPosition(engine::Vec3(data.position.x, data.position.y, 0));
    eTCJoystick->position = data.position;
  }
  Finish();
}

// The hint and islead go at once, while the spawners and the closing wait for the delay. The
// delayed call captures nothing and goes through the singletons, so it holds no pointer to this
// panel.
void UILead::Finish() {
  GameManager::Instance()->DelayHandle(kSpawnAfter, [] {
    RefreshManager::Instance()->StartRefreshAll();
    UIManager::Instance()->Close(UILead::kPanelKey);
  });
  lead->SetActive(false);
  GameManager::Instance()->islead = false;
}

}  // namespace game
