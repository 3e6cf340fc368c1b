/*
 * Passes full-screen copies from effects to the one device set by SetDevice, and drops them while
 * there is none.
 */
#include "engine/render/graphics.h"

namespace engine {
namespace {

struct GraphicsState {
  GraphicsDevice* device = nullptr;
  int blits = 0;
};

GraphicsState& State() {
  static GraphicsState state;
  return state;
}

}  // namespace

void Graphics::Blit(const RenderTexture* source, const RenderTexture* destination, Material* material) {
  GraphicsState& s = State();
  if (!s.device || !source || !destination || !material) return;
  // Counts copies handed to the device, including those it skips because the material's shader has
  // no program.
  ++s.blits;
  s.device->Blit(*source, *destination, *material);
}

bool Graphics::supportsImageEffects() { return State().device != nullptr; }
void Graphics::SetDevice(GraphicsDevice* device) { State().device = device; }
int Graphics::blitCount() { return State().blits; }

}  // namespace engine
