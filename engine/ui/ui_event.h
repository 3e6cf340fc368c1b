#pragma once
// A widget's notice (a click, a new value): any number of listeners, called in the order they were
// added. Adding binds the callable once; invoking allocates nothing. A listener added while the
// notice runs is first called next time.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/inline_function.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = InlineFunction<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::make_unique<Listener>(std::move(listener))); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return int(listeners_.size()); }

  void Invoke(Args... args) {
    // Each listener has its own block, so one added meanwhile never moves the running one.
    for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i) (*listeners_[i])(args...);
  }

 private:
  std::vector<std::unique_ptr<Listener>> listeners_;
};

}  // namespace engine
