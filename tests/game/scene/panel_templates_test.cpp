// Every panel template holds a descendant for each member its panel class binds by name, and the
// shop's content all 27 item buttons with theirs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/component_registry.h"
#include "game/core/helper.h"
#include "game/scene/templates.h"

namespace {

// Instantiates panel templates in a bare scene and compares their descendants with the fields that
// ComponentRegistry lists for the class of the same name. The registry key serves three times, as
// the expected root name, the lookup key and the trace label, so a renamed panel has to change in
// all of these places together. The second test applies the same comparison to the entries inside
// the shop's content, using the registry's Skin type. Both find children by name through
// Helper::FindChild.
TEST(PanelTemplates, EveryBoundMemberHasItsDescendant) {
  struct Panel {
    const char* key;
    engine::Template (*build)();
    std::vector<std::string> setByCode;  // members the class sets itself
  } panels[] = {{"UIMain", game::UIMainTemplate, {}},     {"UIStart", game::UIStartTemplate, {}},
                {"UIPause", game::UIPauseTemplate, {}},   {"UIPass", game::UIPassTemplate, {}},
                {"UIRevive", game::UIReviveTemplate, {}}, {"UIShop", game::UIShopTemplate, {}},
                {"UISkin", game::UISkinTemplate, {}},     {"UILead", game::UILeadTemplate, {"eTCJoystick"}},
                {"UISpeed", game::UISpeedTemplate, {}}};
  engine::Scene scene("Templates");
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.key);
    engine::SceneObject* root = scene.Instantiate(p.build());
    EXPECT_EQ(root->name, p.key) << "named as its class";
    // ASSERT rather than EXPECT: a panel without a RectTransform ends the whole test, so the
    // panels after it in the table go unchecked.
    ASSERT_NE(root->GetComponent<engine::RectTransform>(), nullptr) << "the manager stretches it over the root";
    const game::ComponentRegistry::Entry* type = game::ComponentRegistry::Find(p.key);
    ASSERT_NE(type, nullptr);
    for (const auto& field : type->fields) {
      bool byCode = std::find(p.setByCode.begin(), p.setByCode.end(), field.name) != p.setByCode.end();
      // Checks both directions. An ordinary field must have a descendant, while one listed in
      // setByCode must have none: for UILead's eTCJoystick, byCode is true, so finding a child of
      // that name fails.
      EXPECT_EQ(game::Helper::FindChild(root->transform(), field.name) != nullptr, !byCode) << field.name;
    }
  }
}

TEST(PanelTemplates, TheShopContentHoldsAllItemsEachWithItsParts) {
  engine::Scene scene("Shop");
  engine::SceneObject* shop = scene.Instantiate(game::UIShopTemplate());
  engine::Transform* content = game::Helper::FindChild(shop->transform(), "Content");
  ASSERT_NE(content, nullptr);
  const game::ComponentRegistry::Entry* skin = game::ComponentRegistry::Find("Skin");
  ASSERT_NE(skin, nullptr);
  for (int i = 0; i < 27; ++i) {
    engine::Transform* item = game::Helper::FindChild(content, "Skin (" + std::to_string(i) + ")");
    ASSERT_NE(item, nullptr) << i;
    for (const auto& field : skin->fields)
      EXPECT_NE(game::Helper::FindChild(item, field.name), nullptr) << i << " " << field.name;
  }
  // Items are numbered 0 to 26, so index 27 must be missing; the loop above alone would not notice
  // a surplus item.
  EXPECT_EQ(game::Helper::FindChild(content, "Skin (27)"), nullptr);
  EXPECT_EQ(content->childCount(), 5) << "five pages, nothing else: each child is a page to the scroller";
}

}  // namespace
