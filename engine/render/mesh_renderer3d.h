#pragma once
// Draws a lit mesh at its object's transform, tinted. The mesh is shared data its owner keeps
// alive for as long as the renderer points at it.
#include "engine/core/color.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh3d.h"

namespace engine {

class MeshRenderer3D : public Drawable {
 public:
  const Mesh3D* mesh = nullptr;
  Color tint = Color::White();

  void Draw(DrawContext& frame) override;
};

}  // namespace engine
