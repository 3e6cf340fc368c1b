/*
 * Merges pointer drags and key or pad directions into one stick direction and reports it to
 * listeners. Drag and SetDirection both end in Move, which stores the direction before calling
 * anyone, so a callback that reads direction() sees the new value. While an event runs, additions
 * wait in added_ and removals are only marked; Compact settles both afterwards.
 */
#include "engine/input/virtual_joystick.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

Vec2 ClampLength(Vec2 v) {
  float len = glm::length(v);
  return len > 1 ? v / len : v;
}

}  // namespace

VirtualJoystick::VirtualJoystick() {
  // Listeners bind at registration; room for the usual few keeps that from allocating too.
  listeners_.reserve(8);
  added_.reserve(4);
}

void VirtualJoystick::AddMoveListener(const void* owner, InlineFunction<void(Vec2)> onMove) {
  // During an event the live list must not move: the running listener's callable lives in it.
  (dispatching_ > 0 ? added_ : listeners_).push_back({owner, std::move(onMove)});
}

void VirtualJoystick::RemoveMoveListener(const void* owner) {
  // Bindings in added_ are newer than those in listeners_, so searching it first, from the back,
  // finds the owner's last one.
  for (auto it = added_.rbegin(); it != added_.rend(); ++it)
    if (it->owner == owner) {
      // A reverse iterator's base() is one past its element, hence the step before converting.
      added_.erase(std::next(it).base());
      return;
    }
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (it->owner == owner && !it->removed) {
      if (dispatching_ > 0) {
        it->removed = true;  // dropped once the event is over
        ++removedCount_;
      } else {
        listeners_.erase(std::next(it).base());
      }
      return;
    }
}

int VirtualJoystick::listenerCount() const { return int(listeners_.size() + added_.size()) - removedCount_; }

void VirtualJoystick::Press(Vec2 screen) {
  pointerHeld_ = true;
  if (!dynamic) return;
  position = screen;
  visible = true;
}

void VirtualJoystick::Drag(Vec2 screen) {
  assert(radius > 0);
  pointerHeld_ = true;
  Move(OutsideDeadZone(ClampLength((screen - position) / radius)));
}

Vec2 VirtualJoystick::OutsideDeadZone(Vec2 deflection) const {
  if (deadZone <= 0) return deflection;
  const float length = glm::length(deflection);
  // The cap keeps 1 - zone above zero. With a zone of 0.2, a deflection of 0.6 becomes (0.6 - 0.2)
  // / 0.8 = 0.5.
  const float zone = std::min(deadZone, 0.95f);
  if (length <= zone) return Vec2(0);
  return deflection * ((length - zone) / (1 - zone) / length);
}

void VirtualJoystick::Release() {
  pointerHeld_ = false;
  direction_ = Vec2(0);
  if (dynamic && !keyHeld_) visible = false;
}

void VirtualJoystick::SetDirection(Vec2 direction) {
  Vec2 d = ClampLength(direction);
  keyHeld_ = d != Vec2(0);
  if (dynamic) visible = keyHeld_ || pointerHeld_;
  // Zero from the keys leaves the direction alone while a finger still holds the stick.
  if (keyHeld_)
    Move(d);
  else if (!pointerHeld_)
    direction_ = Vec2(0);
}

void VirtualJoystick::OnDisable() {
  pointerHeld_ = keyHeld_ = false;
  direction_ = Vec2(0);
}

void VirtualJoystick::Move(Vec2 direction) {
  direction_ = direction;
  ++dispatching_;
  // Only the listeners bound before the event; removed ones are skipped.
  for (size_t i = 0, n = listeners_.size(); i < n; ++i)
    if (!listeners_[i].removed) listeners_[i].onMove(direction);
  // A callback may move the stick again; compacting in that inner event would shift entries under
  // the outer loop.
  if (--dispatching_ == 0) Compact();
}

void VirtualJoystick::Compact() {
  if (removedCount_ > 0) {
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    removedCount_ = 0;
  }
  for (Listener& l : added_) listeners_.push_back(std::move(l));
  added_.clear();
}

}  // namespace engine
