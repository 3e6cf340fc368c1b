#pragma once
// The event bus. A send calls, at once and in registration order, every handler registered for
// the type. Main thread only; nothing is locked.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/core/base_event_msg.h"
#include "game/core/event_handler.h"
#include "game/core/game_event_type.h"

namespace game {

class EventManger {
 public:
  // The game's one bus, made on first use and never destroyed.
  static EventManger& Instance();

  // A fresh, empty bus; the game uses Instance(), tests may keep their own.
  EventManger();
  EventManger(const EventManger&) = delete;
  EventManger& operator=(const EventManger&) = delete;

  // Appends without comparing: an equal handler registered twice runs twice per send.
  void RegisterEvent(GameEventType eventType, EventHandler eventHandler);
  // Forgets the type's entry and all its handlers.
  void UnRegisterEvent(GameEventType eventType);
  // Removes the last binding equal to the handler, one only. An emptied entry stays.
  void UnRegisterEvent(GameEventType eventType, EventHandler eventHandler);

  // Calls the handlers registered for EVENTTYPE when the send begins; the bus never reads
  // Msg.MsgType. Handlers added or removed during a send take effect from the next send. An
  // exception from a handler ends the send and reaches the sender.
  void SendEvent(GameEventType eventType, const BaseEventMsg& Msg);
  // Sends a message of type EVENTTYPE carrying INPARAMS.
  void SendEvent(GameEventType eventType, const EventParams& inParams);

 private:
  std::unordered_map<int32_t, std::vector<EventHandler>> m_EventHandlerMap;
  // The handler lists of the sends in progress, innermost last (see SendEvent).
  std::vector<EventHandler> sending_;
};

}  // namespace game
