#pragma once
// One event parameter: a value of exactly one of the kinds events carry. A receiver reads it as
// the kind the event table gives; reading another kind is a programming error and throws
// std::bad_variant_access, which ends the send it happens in. Nothing is converted.
#include <cstdint>
#include <type_traits>
#include <variant>

#include "game/core/level_type.h"
#include "game/core/skin_id.h"

namespace engine {
class SceneObject;
}

namespace game {

class EventParam {
 public:
  using Value = std::variant<bool, int32_t, float, LevelType, SkinID, engine::SceneObject*>;

  // Only the exact kinds convert: a double, an unsigned or some other pointer would silently
  // become a bool or an int, so they do not compile.
  template <class T>
  static constexpr bool kIsKind =
      std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
      std::is_same_v<T, LevelType> || std::is_same_v<T, SkinID> || std::is_same_v<T, engine::SceneObject*>;

  // Holds false; exists so that parameter arrays can be stored inline.
  constexpr EventParam() = default;

  template <class T>
  requires kIsKind<T>
  constexpr EventParam(T value) : value_(value) {}

  // The value as a T; throws std::bad_variant_access when it holds another kind.
  template <class T>
  const T& Get() const {
    return std::get<T>(value_);
  }
  // The value as a T, or nullptr when it holds another kind.
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }

  friend bool operator==(const EventParam&, const EventParam&) = default;

 private:
  Value value_;
};

}  // namespace game
