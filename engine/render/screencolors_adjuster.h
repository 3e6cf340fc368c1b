#pragma once
// Adjusts the brightness, saturation and contrast of a camera's whole picture. Saturation and
// contrast are mix factors: 1 leaves the picture as it is, 0 gives grey.
#include "engine/render/post_effect_renderer.h"

namespace engine {

class ScreencolorsAdjuster : public PostEffectRenderer {
 public:
  const char* ShaderName() const override { return "Custom/Screencolors Adjuster"; }
  void OnRenderImage(const RenderTexture* source, const RenderTexture* destination) override;

  float m_brightness = 1;
  float m_saturation = 0;
  float m_contrast = 0;
};

}  // namespace engine
