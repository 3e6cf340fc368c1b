/*
 * Connects the replay's feeds to the live input routes; the feeds carry plain bytes, which are
 * cast back to each route's enum here.
 */
#include "engine/platform/input_feeds.h"

#include "engine/platform/platform_events.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/pointer_input.h"

namespace engine {

InputFeeds LiveInputFeeds() {
  InputFeeds feeds;
  feeds.pointer = [](uint8_t phase, Vec2 screen, int pointer) { SendPointer(PointerPhase(phase), screen, pointer); };
  feeds.platform = [](uint8_t event) { PlatformEvents::Send(PlatformEvent(event)); };
  feeds.menuKey = [](uint8_t key) { PressMenuKey(MenuKey(key)); };
  return feeds;
}

}  // namespace engine
