/*
 * Holds the process-wide list of component entries that Put fills and Find searches by exact name;
 * the first Find adds the game's own types.
 */
#include "game/core/component_registry.h"

#include <utility>

#include "engine/render/camera.h"
#include "game/core/game_timer.h"
#include "game/core/helper.h"
#include "game/core/pool_mgr.h"
#include "game/core/pool_object.h"
#include "game/ui/ui_components.h"

namespace game {
namespace {

std::vector<ComponentRegistry::Entry>& Entries() {
  static std::vector<ComponentRegistry::Entry> entries;
  return entries;
}

}  // namespace

void ComponentRegistry::Put(Entry entry) {
  for (Entry& e : Entries())
    if (e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  // This may move the whole list, so a pointer from an earlier Find must not be kept across the
  // adding of a new name.
  Entries().push_back(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view className) {
  static bool gameTypesRegistered = false;
  if (!gameTypesRegistered) {
    // Set before the call, so a Find made during registration does not start it again.
    gameTypesRegistered = true;
    RegisterGameComponents();
  }
  for (const Entry& e : Entries())
    if (e.name == className) return &e;
  return nullptr;
}

void RegisterGameComponents() {
  ComponentRegistry::Register<GameTimer>("GameTimer", {});
  ComponentRegistry::Register<Helper>("Helper", {{"mainCamera", &Helper::mainCamera}});
  ComponentRegistry::Register<PoolObject>("PoolObject", {});
  ComponentRegistry::Register<PoolMgr>("PoolMgr", {});
  RegisterUIComponents();
}

}  // namespace game
