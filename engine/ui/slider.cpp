/*
 * Every change of value, from code or from the pointer, ends in SetValue, which clamps it, stores
 * it, lays out the visuals and then tells the listeners. They therefore find the new value and
 * layout in place.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetValue(float value) {
  // The range may run backwards, but std::clamp needs its bounds in order.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float v = std::clamp(value, low, high);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
  }
  if (handleRect) handleRect->anchorMin = handleRect->anchorMax = {t, 0.5f};
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A backwards range works: from 10 to 0, the value 7.5 gives
  // 0.25.
  return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 screen) {
  Rect r = WidgetScreenRect(*gameObject(), ScreenSize());
  // On a slider 200 pixels wide at x 100, a press at 150 gives 0.25.
  if (r.width > 0) SetNormalizedValue(std::clamp((screen.x - r.x) / r.width, 0.f, 1.f));
}

}  // namespace engine
