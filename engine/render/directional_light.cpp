/*
 * Draws nothing itself: passes this light to the frame's mesh pass.
 */
#include "engine/render/directional_light.h"

#include "engine/render/draw_context.h"
#include "engine/render/mesh_pass.h"

namespace engine {

void DirectionalLight::Draw(DrawContext& frame) { frame.meshes.SetLight(*this); }

}  // namespace engine
