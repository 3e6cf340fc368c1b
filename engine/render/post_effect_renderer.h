#pragma once
// The base of full-screen effects on a camera: after the camera has drawn, its picture reaches the
// screen through a material made from the shader named by ShaderName. Switches itself off where
// the device runs no image effects, or when its shader is missing or unsupported.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace engine {

class PostEffectRenderer : public Component {
 public:
  ~PostEffectRenderer() override;

  virtual const char* ShaderName() const = 0;
  // Draws the effect from `source` into `destination`: by default the plain copy through Mat.
  virtual void OnRenderImage(const RenderTexture* source, const RenderTexture* destination);

  // The material, made on first use; nullptr (and the component switched off) without a usable shader.
  Material* Mat();
  void NotSupport() { SetEnabled(false); }

  void Start() override;

 private:
  std::unique_ptr<Material> m_mat;
};

}  // namespace engine
