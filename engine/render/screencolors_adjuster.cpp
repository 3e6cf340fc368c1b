#include "engine/render/screencolors_adjuster.h"

namespace engine {

void ScreencolorsAdjuster::OnRenderImage(const RenderTexture* source, const RenderTexture* destination) {
  // Set every frame, so a change of the fields shows in the next frame.
  if (Material* mat = Mat()) {
    mat->SetFloat("_Brightness", m_brightness);
    mat->SetFloat("_Saturation", m_saturation);
    mat->SetFloat("_Contrast", m_contrast);
  }
  PostEffectRenderer::OnRenderImage(source, destination);
}

}  // namespace engine
