// The event bus: registration order, duplicate bindings, removal, and what a send sees when its
// handlers change the bus under it.
#include "game/core/event_manger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// Appends its name to a shared call list and remembers the message it was given.
struct Recorder {
  // Not owned: several recorders write to one list, so the order of its entries is the order in
  // which the handlers ran.
  Calls* calls;
  std::string name;
  // Only the address is kept. It may be compared after the send but not read through if the
  // message was a temporary, as in the fixture's Send.
  const BaseEventMsg* seen = nullptr;

  void Handle(const BaseEventMsg& Msg) {
    calls->push_back(name);
    seen = &Msg;
  }
  void Other(const BaseEventMsg&) { calls->push_back(name + ".Other"); }
  // Binds this object's address, so the recorder must stay in place while registered. Two calls on
  // one recorder give equal handlers, which is why a later a.handler() can remove an earlier one.
  EventHandler handler() { return EventHandler::Bind<&Recorder::Handle>(this); }
};

constexpr GameEventType kType = GameEventType::Game_GetCoin;

TEST(EventMangerHello, RegisteredHandlerRunsInsideTheSend) {
  Calls calls;
  Recorder coin{&calls, "coin"};
  EventManger& bus = EventManger::Instance();
  bus.RegisterEvent(kType, coin.handler());
  BaseEventMsg msg;
  msg.MsgType = kType;
  bus.SendEvent(kType, msg);
  EXPECT_EQ(calls, Calls{"coin"});
  bus.UnRegisterEvent(kType);  // the bus outlives the test; leave it as found
}

class EventMangerTest : public ::testing::Test {
 protected:
  void Send() { bus.SendEvent(kType, BaseEventMsg()); }
  // Clears the list first and returns a copy, so the result holds the calls of this one send and
  // nothing from earlier ones.
  Calls SendAndTake() {
    calls.clear();
    Send();
    return calls;
  }

  // Each test gets a bus of its own, so unlike the test on Instance() none of them has to
  // unregister at the end.
  EventManger bus;
  Calls calls;
  Recorder a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
};

TEST_F(EventMangerTest, HandlersRunInRegistrationOrderAndShareOneMessage) {
  // Registered out of alphabetical order, so a bus that sorted its handlers would fail.
  bus.RegisterEvent(kType, b.handler());
  bus.RegisterEvent(kType, a.handler());
  bus.RegisterEvent(kType, c.handler());
  BaseEventMsg msg;
  bus.SendEvent(kType, msg);
  EXPECT_EQ(calls, (Calls{"b", "a", "c"}));
  // Equal addresses show that the handlers were passed the sender's own message and not copies.
  EXPECT_EQ(a.seen, &msg);
  EXPECT_EQ(b.seen, &msg);
  EXPECT_EQ(c.seen, &msg);
}

TEST_F(EventMangerTest, SendingWithNoHandlersDoesNothingAndReportsNothing) {
  // Starts before the first send, so a log line from any of the three sends below would be caught.
  engine::LogCapture log;
  Send();  // never registered
  bus.RegisterEvent(kType, a.handler());
  bus.UnRegisterEvent(kType);
  Send();  // entry removed
  bus.RegisterEvent(kType, a.handler());
  bus.UnRegisterEvent(kType, a.handler());
  Send();  // entry emptied
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(EventMangerTest, DuplicatesAreKeptAndRemovalTakesTheLastEqualBinding) {
  bus.RegisterEvent(kType, a.handler());
  bus.RegisterEvent(kType, b.handler());
  bus.RegisterEvent(kType, a.handler());
  EXPECT_EQ(SendAndTake(), (Calls{"a", "b", "a"}));

  // Neither another target nor another method of the same target is equal to a's binding.
  bus.UnRegisterEvent(kType, c.handler());
  bus.UnRegisterEvent(kType, EventHandler::Bind<&Recorder::Other>(&a));
  // The handler is right but the type is not: a removal under another type must leave the list of
  // kType alone.
  bus.UnRegisterEvent(GameEventType::Game_GetShield, a.handler());
  EXPECT_EQ(SendAndTake(), (Calls{"a", "b", "a"}));

  // From a, b, a this leaves a, b; taking the first match instead would leave b, a.
  bus.UnRegisterEvent(kType, a.handler());
  EXPECT_EQ(SendAndTake(), (Calls{"a", "b"}));
  bus.UnRegisterEvent(kType, a.handler());
  EXPECT_EQ(SendAndTake(), (Calls{"b"}));
  // No binding of a is left, so this removal must change nothing.
  bus.UnRegisterEvent(kType, a.handler());
  EXPECT_EQ(SendAndTake(), (Calls{"b"}));

  bus.UnRegisterEvent(kType, b.handler());
  EXPECT_EQ(SendAndTake(), Calls{});
  bus.RegisterEvent(kType, c.handler());  // appends to the emptied entry
  EXPECT_EQ(SendAndTake(), Calls{"c"});
}

TEST_F(EventMangerTest, RemovingAWholeTypeLeavesOtherTypesAndStartsAFreshList) {
  bus.RegisterEvent(kType, a.handler());
  bus.RegisterEvent(kType, b.handler());
  bus.RegisterEvent(GameEventType::Game_GetShield, c.handler());
  bus.UnRegisterEvent(kType);
  EXPECT_EQ(SendAndTake(), Calls{});
  // SendAndTake has just emptied the list, so the lone c comes from this send.
  bus.SendEvent(GameEventType::Game_GetShield, BaseEventMsg());
  EXPECT_EQ(calls, Calls{"c"});

  bus.RegisterEvent(kType, b.handler());
  EXPECT_EQ(SendAndTake(), Calls{"b"});
}

TEST_F(EventMangerTest, ChangesMadeDuringASendApplyFromTheNextSend) {
  // One change made from inside a running send, with the calls expected from the send after it.
  struct Case {
    const char* what;
    std::function<void(EventManger&, EventHandler second, EventHandler added)> change;
    Calls nextSend;
  };
  const Case cases[] = {
      {"adds a handler",
       [](EventManger& bus, EventHandler, EventHandler added) { bus.RegisterEvent(kType, added); },
       {"first", "second", "added"}},
      {"removes a later handler",
       [](EventManger& bus, EventHandler second, EventHandler) { bus.UnRegisterEvent(kType, second); },
       {"first"}},
      {"removes the whole type", [](EventManger& bus, EventHandler, EventHandler) { bus.UnRegisterEvent(kType); }, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Hides the fixture's bus, so no handler carries over from one case to the next.
    EventManger bus;
    Calls calls;
    Recorder second{&calls, "second"}, added{&calls, "added"};
    bool changed = false;
    auto first = [&](const BaseEventMsg&) {
      calls.push_back("first");
      // The exchange lets the change through on the first call only, so the second send shows the
      // effect of a single change. It happens before the second handler's turn, which is what
      // makes removing that handler a real test.
      if (!std::exchange(changed, true)) test.change(bus, second.handler(), added.handler());
    };
    bus.RegisterEvent(kType, EventHandler::Of(first));
    bus.RegisterEvent(kType, second.handler());

    bus.SendEvent(kType, BaseEventMsg());
    // The same for all three cases: a handler added in mid-send waits, and a removed one still
    // gets its turn.
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    calls.clear();
    bus.SendEvent(kType, BaseEventMsg());
    EXPECT_EQ(calls, test.nextSend);
  }
}

// The relay sends from within its own call, so the speed handler must run before a, which is next
// in the outer list.
TEST_F(EventMangerTest, NestedSendsCompleteBeforeTheOuterSendGoesOn) {
  auto relay = [&](const BaseEventMsg&) {
    calls.push_back("relay");
    bus.SendEvent(GameEventType::Skill_Speed, EventParams{1.5f});
  };
  float speed = 0;
  auto speedSkill = [&](const BaseEventMsg& Msg) {
    calls.push_back("speed");
    // Get needs the exact kind held, here the float that the relay put in.
    speed = Msg.Params[0].Get<float>();
  };
  bus.RegisterEvent(GameEventType::Skill_All, EventHandler::Of(relay));
  bus.RegisterEvent(GameEventType::Skill_All, a.handler());
  bus.RegisterEvent(GameEventType::Skill_Speed, EventHandler::Of(speedSkill));

  bus.SendEvent(GameEventType::Skill_All, BaseEventMsg());
  EXPECT_EQ(calls, (Calls{"relay", "speed", "a"}));
  EXPECT_EQ(speed, 1.5f);
}

TEST_F(EventMangerTest, AFailingHandlerEndsTheSendAndTheBusStaysUsable) {
  // Reads [0] as an int: a float there is a programming error.
  auto lifeCount = [&](const BaseEventMsg& Msg) {
    calls.push_back("life " + std::to_string(Msg.Params[0].Get<int32_t>()));
  };
  bus.RegisterEvent(GameEventType::Skill_LifeCount, a.handler());
  // Placed between a and b, so the calls show both what ran before the failure and what it cut
  // off.
  bus.RegisterEvent(GameEventType::Skill_LifeCount, EventHandler::Of(lifeCount));
  bus.RegisterEvent(GameEventType::Skill_LifeCount, b.handler());
  // The failure reaches the outer sender through a nested send too.
  auto outer = [&](const BaseEventMsg&) { bus.SendEvent(GameEventType::Skill_LifeCount, EventParams{2.0f}); };
  bus.RegisterEvent(GameEventType::Skill_All, EventHandler::Of(outer));
  bus.RegisterEvent(GameEventType::Skill_All, c.handler());

  // The lambda reads its parameter before push_back is reached, so the float 2.0 throws with no
  // "life" entry made. Only a is listed, and b never runs.
  EXPECT_THROW(bus.SendEvent(GameEventType::Skill_LifeCount, EventParams{2.0f}), std::bad_variant_access);
  EXPECT_EQ(calls, Calls{"a"});
  calls.clear();
  // Here a is called by the nested send; the exception then passes through the outer handler, so c
  // is not reached either.
  EXPECT_THROW(bus.SendEvent(GameEventType::Skill_All, BaseEventMsg()), std::bad_variant_access);
  EXPECT_EQ(calls, Calls{"a"});

  calls.clear();
  // With the int it expects the handler succeeds, and all three run in order, so the two failed
  // sends cost the bus no handler.
  bus.SendEvent(GameEventType::Skill_LifeCount, EventParams{int32_t(3)});
  EXPECT_EQ(calls, (Calls{"a", "life 3", "b"}));
}

TEST_F(EventMangerTest, TheTypeArgumentChoosesTheHandlersNotTheMessage) {
  BaseEventMsg seen;
  // Copies the whole message, because the ones sent below are temporaries that are gone by the
  // time the checks read them.
  auto record = [&](const BaseEventMsg& Msg) { seen = Msg; };
  bus.RegisterEvent(GameEventType::Level_Pass, EventHandler::Of(record));

  // The message says None yet still reaches the Level_Pass handler, and its own type arrives
  // unaltered.
  bus.SendEvent(GameEventType::Level_Pass, BaseEventMsg(GameEventType::None, EventParams{int32_t(7)}));
  EXPECT_EQ(seen.MsgType, GameEventType::None);
  EXPECT_EQ(seen.Params[0].Get<int32_t>(), 7);

  // The array form stamps the type it was sent under.
  bus.SendEvent(GameEventType::Level_Pass, EventParams{int32_t(8)});
  EXPECT_EQ(seen.MsgType, GameEventType::Level_Pass);
  EXPECT_EQ(seen.Params, EventParams{int32_t(8)});
}

struct BaseTarget {
  virtual ~BaseTarget() = default;
  virtual void Handle(const BaseEventMsg&) {}
};
struct Padding {
  int bytes[4] = {};
};
// Overrides Handle, so the same function can be named through either class, which the identity
// checks below rely on.
struct DerivedTarget : Padding, BaseTarget {
  void Handle(const BaseEventMsg&) override { ++calls; }
  int calls = 0;
};

TEST(EventHandler, IdentityIsTheTargetAndTheMethodsOwnClass) {
  DerivedTarget derived, other;
  const EventHandler viaBase = EventHandler::Bind<&BaseTarget::Handle>(&derived);
  // A derived pointer and a base pointer to one object must give equal handlers, so a binding can
  // be removed through either.
  EXPECT_EQ(viaBase, EventHandler::Bind<&BaseTarget::Handle>(static_cast<BaseTarget*>(&derived)));
  EXPECT_NE(viaBase, EventHandler::Bind<&BaseTarget::Handle>(&other));
  // Same object and same code run, but the method is named through another class, so the handlers
  // differ. A removal has to name the method as the registration did.
  EXPECT_NE(viaBase, EventHandler::Bind<&DerivedTarget::Handle>(&derived));

  viaBase(BaseEventMsg());  // virtual: the override runs
  EXPECT_EQ(derived.calls, 1);
}

}  // namespace
}  // namespace game
