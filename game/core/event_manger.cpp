#include "game/core/event_manger.h"

#include <algorithm>

namespace game {
namespace {

// Room for the handler lists of nested sends, so that even the first sends do not allocate.
constexpr size_t kSendingReserve = 64;

// Drops one send's copy of its handler list on the way out, when a handler throws too.
class SendingScope {
 public:
  SendingScope(std::vector<EventHandler>& sending, size_t base) : sending_(sending), base_(base) {}
  ~SendingScope() { sending_.erase(sending_.begin() + base_, sending_.end()); }
  SendingScope(const SendingScope&) = delete;
  SendingScope& operator=(const SendingScope&) = delete;

 private:
  std::vector<EventHandler>& sending_;
  size_t base_;
};

}  // namespace

EventManger& EventManger::Instance() {
  static EventManger* _Instance = new EventManger();  // never destroyed: handlers may send at exit
  return *_Instance;
}

EventManger::EventManger() { sending_.reserve(kSendingReserve); }

void EventManger::RegisterEvent(GameEventType eventType, EventHandler eventHandler) {
  m_EventHandlerMap[int32_t(eventType)].push_back(eventHandler);
}

// Emptied, not erased: the level manager drops and re-adds its handler on every run start, and an
// erased entry would be allocated again each time.
void EventManger::UnRegisterEvent(GameEventType eventType) {
  if (auto entry = m_EventHandlerMap.find(int32_t(eventType)); entry != m_EventHandlerMap.end()) entry->second.clear();
}

void EventManger::UnRegisterEvent(GameEventType eventType, EventHandler eventHandler) {
  auto entry = m_EventHandlerMap.find(int32_t(eventType));
  if (entry == m_EventHandlerMap.end()) return;
  std::vector<EventHandler>& list = entry->second;
  auto last = std::find(list.rbegin(), list.rend(), eventHandler);
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventManger::SendEvent(GameEventType eventType, const BaseEventMsg& Msg) {
  auto entry = m_EventHandlerMap.find(int32_t(eventType));
  if (entry == m_EventHandlerMap.end() || entry->second.empty()) return;
  // A handler may register, remove or erase this very list while we walk it, so walk a copy
  // taken now. Nested sends stack their copies above ours in the same buffer, which keeps its
  // capacity: after warm-up a send allocates nothing.
  const size_t base = sending_.size();
  sending_.insert(sending_.end(), entry->second.begin(), entry->second.end());
  SendingScope scope(sending_, base);
  const size_t end = sending_.size();
  for (size_t i = base; i < end; ++i) {
    const EventHandler handler = sending_[i];  // by value: a nested send may move the buffer
    handler(Msg);
  }
}

void EventManger::SendEvent(GameEventType eventType, const EventParams& inParams) {
  SendEvent(eventType, BaseEventMsg(eventType, inParams));
}

}  // namespace game
