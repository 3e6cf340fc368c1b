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

// The least width and height of anything a finger operates, canvas units.
inline constexpr float kFingerSize = 44;

inline constexpr engine::Color kPanelColor{0.12f, 0.13f, 0.18f, 0.92f};
inline constexpr engine::Color kDim{0, 0, 0, 0.55f};
inline constexpr engine::Color kButtonColor{0.98f, 0.72f, 0.16f, 1};
inline constexpr engine::Color kTextColor = engine::Color::White();
inline constexpr engine::Color kInkColor{0.16f, 0.14f, 0.22f, 1};  // dark captions on light art

// Button pictures of the atlas; drawn under a white tint, so they keep their own colours.
inline constexpr std::string_view kGreenButton = "Sprite/UI/Button/Green", kBlueButton = "Sprite/UI/Button/Blue",
                                  kOrangeButton = "Sprite/UI/Button/Orange", kRedButton = "Sprite/UI/Button/Red",
                                  kGreyButton = "Sprite/UI/Button/Grey", kYellowButton = "Sprite/UI/Button/Yellow",
                                  kPurpleButton = "Sprite/UI/Button/Purple", kRoundBlue = "Sprite/UI/Button/RoundBlue",
                                  kRoundOrange = "Sprite/UI/Button/RoundOrange",
                                  kRoundGreen = "Sprite/UI/Button/RoundGreen", kRoundRed = "Sprite/UI/Button/RoundRed";

// An object under PARENT (nullptr: a root) laid out by PLACE.
engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place);
// An object filling PARENT.
engine::SceneObject* Fill(engine::Scene& s, std::string_view name, engine::SceneObject* parent);
// A panel's root: fills the UI root it is put under.
engine::SceneObject* PanelRoot(engine::Scene& s, std::string_view name);

engine::Image* Picture(engine::SceneObject* o, engine::Color color, std::string_view sprite = {}, bool hit = true);
engine::Text* Label(engine::SceneObject* o, std::string_view text, int size, engine::Color color = kTextColor);
// A button on the picture SPRITE; with a CAPTION, a child "Text" shows it.
engine::Button* MakeButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view caption = {}, std::string_view sprite = kOrangeButton);
// LABEL shows the term KEY in the player's language, and follows it when the language changes.
engine::Text* Localize(engine::Text* label, std::string_view key);
// The same for the caption of a button MakeButton made.
engine::Button* LocalizeCaption(engine::Button* button, std::string_view key);
// A picture laid over a button (or any widget): a child "Glyph" of SIZE in its middle, shifted by
// AT, that takes no presses.
engine::Image* Glyph(engine::Scene& s, engine::SceneObject* parent, std::string_view sprite, engine::Vec2 size,
                     engine::Vec2 at = engine::Vec2(0));
// A slider on a bar with a child "Fill" laid out by its value, its range and start value; with
// HANDLE, a knob on the value too.
engine::Slider* MakeSlider(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place, float min,
                           float max, float value, bool handle = false);
// A toggle: its box shows OFF, the child "Checkmark" (enabled while on) shows ON over it. Off.
engine::Toggle* MakeToggle(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view off = "Sprite/UI/ToggleOff", std::string_view on = "Sprite/UI/ToggleOn");

}  // namespace game::ui_builder
