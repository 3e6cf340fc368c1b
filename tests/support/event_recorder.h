#pragma once
// Records every send of the given event types on the game's bus, in order, with the frame each
// came in; stops listening when it goes.
//
//   EventRecorder sends{GameEventType::Level_Pass, GameEventType::Game_GetCoin};
//   ...
//   EXPECT_EQ(sends.Count(GameEventType::Level_Pass), 1);
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/time.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_event_type.h"

namespace testing_support {

class EventRecorder {
 public:
  explicit EventRecorder(std::initializer_list<game::GameEventType> types) : types_(types) {
    for (game::GameEventType t : types_) game::EventManger::Instance().RegisterEvent(t, game::EventHandler::Of(*this));
  }
  ~EventRecorder() {
    for (game::GameEventType t : types_)
      game::EventManger::Instance().UnRegisterEvent(t, game::EventHandler::Of(*this));
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  void operator()(const game::BaseEventMsg& msg) {
    sent.push_back(msg);
    frames.push_back(engine::Time::frameCount());
  }

  int Count(game::GameEventType t) const {
    return int(std::count_if(sent.begin(), sent.end(), [t](const game::BaseEventMsg& m) { return m.MsgType == t; }));
  }
  std::vector<game::BaseEventMsg> Of(game::GameEventType t) const {
    std::vector<game::BaseEventMsg> out;
    for (const game::BaseEventMsg& m : sent)
      if (m.MsgType == t) out.push_back(m);
    return out;
  }
  void Clear() {
    sent.clear();
    frames.clear();
  }
  // The parameters of the Ith send (0 the first).
  const game::EventParams& Params(size_t i) const { return sent.at(i).Params; }

  std::vector<game::BaseEventMsg> sent;
  std::vector<int> frames;  // engine frame count at each send

 private:
  std::vector<game::GameEventType> types_;
};

}  // namespace testing_support
