/*
 * Queues the component itself in the frame's mesh pass; nothing is drawn here.
 */
#include "engine/render/mesh_renderer3d.h"

#include "engine/render/draw_context.h"
#include "engine/render/mesh_pass.h"

namespace engine {

void MeshRenderer3D::Draw(DrawContext& frame) { frame.meshes.AddMesh(*this); }

}  // namespace engine
