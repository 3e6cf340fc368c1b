#pragma once
// The panel manager, on the UI root. A panel is made the first time it is shown: a copy from the
// pool named after its panel class, parented under the root, with the registered component of that
// class attached (ComponentRegistry, by class name) and initialised. Panels are kept until the app
// ends and are shown or closed on request by their panel key, the class name ("UIPause").
//
// A panel that cannot be made yet (no component type or no pool of its name) is logged once per
// key and skipped: showing it returns nullptr.
//
// Nothing to set on its object. Every show asked for is recorded, in order, for tests.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "game/core/event_params.h"

namespace engine {
class SceneObject;
}

namespace game {

class UIBase;
class UIMain;

class UIManager : public engine::Component,
                  public engine::SceneSingleton<UIManager, engine::SingletonSlot::kSetOnCreation> {
 public:
  static constexpr int kShownRecordSize = 64;  // the record keeps the latest shows

  UIManager();

  // Instance(): the manager made last, or nullptr while the scene has none.

  // The HUD panel; nullptr while it cannot be made.
  game::UIMain* UIMain = nullptr;
  std::unordered_map<std::string, UIBase*> UIDic;  // every panel made so far, by panel key

  // The HUD, then the start screen above it; the panels a run opens (revive, level passed,
  // pause) are made too, hidden, so none is first made in the middle of play.
  void Initialize();
  // The panel KEY (made on first use), shown with ARGS; ISLAST draws it above its siblings.
  UIBase* Show(std::string_view key, bool isLast, const EventParams& args = {});
  template <class T>
  T* Show(bool isLast, const EventParams& args = {}) {
    return static_cast<T*>(Show(T::kPanelKey, isLast, args));
  }
  // Closes a panel made earlier; never makes one.
  void Close(std::string_view key);
  // The panel KEY when it has been made, else nullptr.
  UIBase* Find(std::string_view key) const;

  // The HUD's reset at every run start (UIMain.Init); skipped, logged once, while there is no HUD.
  void InitMain();

  // The panel keys asked for by Show, oldest first (the latest kShownRecordSize).
  const std::vector<std::string>& shownPanels() const { return shown_; }
  void ClearShownPanels() { shown_.clear(); }

 private:
  UIBase* MakePanel(std::string_view key);
  // Every button of a new panel clicks when pressed.
  static void ClickOnEveryButton(engine::SceneObject& panel);
  // Makes KEY's panel hidden when it is not made yet and can be; quiet when it cannot.
  void Prepare(std::string_view key);
  // True the first time KEY is reported, so each missing panel is logged once.
  bool FirstReport(std::string_view key);
  void Record(std::string_view key);

  std::vector<std::string> shown_;
  std::vector<std::string> reported_;
};

}  // namespace game
