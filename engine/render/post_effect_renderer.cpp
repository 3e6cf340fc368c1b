/*
 * Builds an effect's material on first use and blits the camera's picture through it. Start and
 * Mat each check for support, and either one disables the component on failure.
 */
#include "engine/render/post_effect_renderer.h"

#include "engine/render/shader.h"

namespace engine {

PostEffectRenderer::~PostEffectRenderer() = default;

void PostEffectRenderer::Start() {
  if (!Graphics::supportsImageEffects()) NotSupport();
}

Material* PostEffectRenderer::Mat() {
  // Only success is cached; after a failure the next call looks the shader up again.
  if (m_mat) return m_mat.get();
  Shader* shader = Shader::Find(ShaderName());
  if (shader && shader->isSupported)
    m_mat = std::make_unique<Material>(shader);
  else
    NotSupport();
  return m_mat.get();
}

void PostEffectRenderer::OnRenderImage(const RenderTexture* source, const RenderTexture* destination) {
  Graphics::Blit(source, destination, Mat());
}

}  // namespace engine
