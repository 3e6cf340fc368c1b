/*
 * Fills a panel's registered members from its child objects; without a registry entry for
 * panelKey_ it returns with nothing bound.
 */
#include "game/ui/ui_base.h"

#include "game/core/component_registry.h"
#include "game/core/helper.h"

namespace game {

void UIBase::Initialize() {
  const ComponentRegistry::Entry* type = ComponentRegistry::Find(panelKey_);
  if (!type) return;
  for (const ComponentRegistry::Field& field : type->fields)
    if (engine::Transform* found = Helper::FindChild(transform(), field.name)) field.set(this, found);
}

}  // namespace game
