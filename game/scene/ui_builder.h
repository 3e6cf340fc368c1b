#pragma once
// Small builders for the panel templates: a UI object placed in its parent's rectangle, with a
// picture, a label, or a button with a caption. Units are canvas units of the portrait reference
// screen, 540 × 960.
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game::ui_builder {

// Where an object sits: anchors (both at `anchor` unless stretched), pivot, position, size.
struct Place {
  engine::Vec2 anchor{0.5f};
  engine::Vec2 position{0};
  engine::Vec2 size{100};
  engine::Vec2 pivot{0.5f};
};
inline Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) { return {anchor, position, size}; }

// Parts of the screen that anchors name.
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottomLeft{0, 0},
    kBottom{0.5f, 0}, kBottomRight{1, 0};

inline constexpr engine::Color kPanelColor{0.12f, 0.13f, 0.18f, 0.92f};
inline constexpr engine::Color kDim{0, 0, 0, 0.55f};
inline constexpr engine::Color kButtonColor{0.98f, 0.72f, 0.16f, 1};
inline constexpr engine::Color kTextColor = engine::Color::White();

// An object under PARENT (nullptr: a root) laid out by PLACE.
engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place);
// An object filling PARENT.
engine::SceneObject* Fill(engine::Scene& s, std::string_view name, engine::SceneObject* parent);
// A panel's root: fills the UI root it is put under.
engine::SceneObject* PanelRoot(engine::Scene& s, std::string_view name);

engine::Image* Picture(engine::SceneObject* o, engine::Color color, std::string_view sprite = {}, bool hit = true);
engine::Text* Label(engine::SceneObject* o, std::string_view text, int size, engine::Color color = kTextColor);
// A button with a picture; with a CAPTION, a child "Text" shows it.
engine::Button* MakeButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view caption = {}, engine::Color color = kButtonColor);
// A slider with a background and a child "Fill", its range and start value.
engine::Slider* MakeSlider(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place, float min,
                           float max, float value);
// A toggle with a box and a child "Checkmark", off.
engine::Toggle* MakeToggle(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place);

}  // namespace game::ui_builder
