#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider's width. onValueChanged fires whenever the value changes.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;
  // Laid out by the value when set: the fill spans the slider's width up to it, the handle's
  // anchors sit on it. Either may be null.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers).
  void SetValue(float value);
  // 0..1 along the range: how much of the fill a renderer shows.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // Lays the fill and the handle out again (after they are attached, or the range changed).
  void UpdateVisuals();

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace engine
