#pragma once
// A handler of events: a target object and one of its methods, taking the message. Two handlers
// are equal when target and method are both equal. Binding stores a pointer and a function
// pointer, so registering allocates nothing beyond the bus's list slot. The handler does not
// own its target; the target must outlive its registration.
//
//   bus.RegisterEvent(GameEventType::Level_Pass, EventHandler::Bind<&GameManager::HandleLevelPass>(this));
#include <functional>
#include <type_traits>

namespace game {

class BaseEventMsg;

class EventHandler {
  template <class M>
  struct MemberOf;
  template <class C, class R, class... A>
  struct MemberOf<R (C::*)(A...)> {
    using type = C;
  };
  template <class C, class R, class... A>
  struct MemberOf<R (C::*)(A...) const> {
    using type = const C;
  };
  template <class C, class R, class... A>
  struct MemberOf<R (C::*)(A...) noexcept> {
    using type = C;
  };
  template <class C, class R, class... A>
  struct MemberOf<R (C::*)(A...) const noexcept> {
    using type = const C;
  };

 public:
  // METHOD's own class decides the identity, so binding a derived object through a base's
  // method equals binding it as the base.
  template <auto Method>
  static EventHandler Bind(typename MemberOf<decltype(Method)>::type* target) {
    using Target = typename MemberOf<decltype(Method)>::type;
    static_assert(std::is_invocable_v<decltype(Method), Target&, const BaseEventMsg&>,
                  "a handler method takes the message");
    return EventHandler(target, &CallMember<Target, Method>);
  }

  // Binds a callable object (a lambda in a test, say) by reference; it must outlive the binding.
  template <class F>
  static EventHandler Of(F& callable) {
    static_assert(std::is_invocable_v<F&, const BaseEventMsg&>, "a handler takes the message");
    return EventHandler(&callable, &CallObject<F>);
  }

  void operator()(const BaseEventMsg& Msg) const { thunk_(target_, Msg); }

  friend bool operator==(const EventHandler&, const EventHandler&) = default;

 private:
  using Thunk = void (*)(const void* target, const BaseEventMsg& Msg);

  EventHandler(const void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

  template <class Target, auto Method>
  static void CallMember(const void* target, const BaseEventMsg& Msg) {
    std::invoke(Method, *static_cast<Target*>(const_cast<void*>(target)), Msg);
  }
  template <class F>
  static void CallObject(const void* target, const BaseEventMsg& Msg) {
    (*static_cast<F*>(const_cast<void*>(target)))(Msg);
  }

  const void* target_;
  Thunk thunk_;
};

}  // namespace game
