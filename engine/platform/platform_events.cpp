#include "engine/platform/platform_events.h"

#include <algorithm>
#include <vector>

#include "engine/input/input_seam.h"

namespace engine {
namespace {

struct Binding {
  const void* owner;
  PlatformEvents::Listener listener;
  bool removed = false;
};

struct EventState {
  std::vector<Binding> bindings;
  std::vector<Binding> added;  // bound during a send; joins after it, so nothing moves under a caller
  int sending = 0;
};

// Never destroyed: a process that exits in mid-frame (the display gone) tears its scene down after
// the other statics, and the scene's components still unbind here.
EventState& State() {
  static EventState& state = *new EventState;
  return state;
}

}  // namespace

void PlatformEvents::AddListener(const void* owner, Listener listener) {
  for (Binding& b : State().bindings)
    if (b.owner == owner && !b.removed) {
      b.listener = std::move(listener);
      return;
    }
  EventState& s = State();
  (s.sending ? s.added : s.bindings).push_back({owner, std::move(listener)});
}

void PlatformEvents::RemoveListener(const void* owner) {
  EventState& s = State();
  // Marked, not erased: the listener may be the one running right now.
  for (auto* list : {&s.bindings, &s.added})
    for (Binding& b : *list)
      if (b.owner == owner) b.removed = true;
  if (s.sending == 0) std::erase_if(s.bindings, [](const Binding& b) { return b.removed; });
}

void PlatformEvents::Send(PlatformEvent event) {
  if (!InputSeam::PassPlatform(uint8_t(event))) return;  // a replay drives
  EventState& s = State();
  ++s.sending;
  for (size_t i = 0; i < s.bindings.size(); ++i)
    if (!s.bindings[i].removed) s.bindings[i].listener(event);
  if (--s.sending > 0) return;
  for (Binding& b : s.added) s.bindings.push_back(std::move(b));
  s.added.clear();
  std::erase_if(s.bindings, [](const Binding& b) { return b.removed; });
}

}  // namespace engine
