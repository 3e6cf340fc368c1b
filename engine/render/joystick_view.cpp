#include "engine/render/joystick_view.h"

#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/render/draw_context.h"

namespace engine {
namespace {

// Above every screen widget, whatever their canvases' sorting orders.
constexpr int kStickLayer = 30000;

}  // namespace

void JoystickView::Awake() { stick_ = GetComponent<VirtualJoystick>(); }

void JoystickView::Draw(DrawContext& frame) {
  const VirtualJoystick* stick = stick_;
  if (!stick || stick->destroyed() || !stick->visible || !stick->pointerHeld()) return;
  const float r = stick->radius;
  const Vec2 c = stick->position, knob = c + stick->direction() * r;
  const auto [baseUv, baseSlot] = PictureOrPlain(baseSprite, TextureSlot::Disc);
  const auto [knobUv, knobSlot] = PictureOrPlain(knobSprite, TextureSlot::Disc);
  // The art is drawn a little larger than the travel, so the knob stays inside the ring.
  const float ring = baseSlot == TextureSlot::Atlas ? r * 1.25f : r;
  frame.screen.AddRect(kStickLayer, 0, c - Vec2(ring), c + Vec2(ring), baseUv,
                       {1, 1, 1, baseSlot == TextureSlot::Atlas ? 0.85f : 0.22f}, baseSlot);
  frame.screen.AddRect(kStickLayer, 1, knob - Vec2(r * 0.5f), knob + Vec2(r * 0.5f), knobUv,
                       {1, 1, 1, knobSlot == TextureSlot::Atlas ? 0.95f : 0.6f}, knobSlot);
}

}  // namespace engine
