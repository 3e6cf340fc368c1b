#pragma once
// Small builders for UI made in code: an object laid out in its parent's rectangle, a picture on
// it, a label, a button with a caption. Units are the canvas's (its reference resolution).
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace engine::widgets {

// Where an object sits: both anchors at `anchor`, its pivot there plus `position`, and its size.
struct Place {
  Vec2 anchor{0.5f};
  Vec2 position{0};
  Vec2 size{100};
  Vec2 pivot{0.5f};
};

// Parts of the parent that anchors name.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottomLeft{0, 0},
    kBottom{0.5f, 0}, kBottomRight{1, 0};

// An object under PARENT (nullptr: a root) laid out by PLACE.
SceneObject* Node(Scene& s, std::string_view name, SceneObject* parent, Place place);
// An object filling PARENT.
SceneObject* Fill(Scene& s, std::string_view name, SceneObject* parent);
// A screen-space canvas: the root of a UI hierarchy.
SceneObject* ScreenCanvas(Scene& s, std::string_view name);

// A plain rectangle of COLOR, or the picture of the sprite asset SPRITE tinted by it. HIT: presses
// on it stop there (and never reach what lies behind).
Image* Picture(SceneObject* o, Color color, std::string_view sprite = {}, bool hit = true);
Text* Label(SceneObject* o, std::string_view text, int size, Color color = Color::White());
// A button on a picture; with a CAPTION, a child "Text" filling it shows it in CAPTION_SIZE.
Button* MakeButton(Scene& s, std::string_view name, SceneObject* parent, Place place, Color color,
                   std::string_view caption = {}, int captionSize = 30, std::string_view sprite = {});

}  // namespace engine::widgets
