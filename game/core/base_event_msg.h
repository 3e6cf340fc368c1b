#pragma once
// The message of one send: its type and its positional parameters. The sender makes it fresh for
// every send; the bus does not keep it.
#include "game/core/event_params.h"
#include "game/core/game_event_type.h"

namespace game {

class BaseEventMsg {
 public:
  BaseEventMsg() = default;
  BaseEventMsg(GameEventType inMsgType, EventParams InParams) : MsgType(inMsgType), Params(InParams) {}

  void SetEventMsg(GameEventType inMsgType, EventParams InParams) {
    MsgType = inMsgType;
    Params = InParams;
  }

  GameEventType MsgType = GameEventType::None;
  EventParams Params;  // absent unless the event has parameters
};

}  // namespace game
