#include "engine/ui/text.h"

#include "engine/render/draw_context.h"
#include "engine/render/ui_renderer.h"

namespace engine {

void Text::Draw(DrawContext& frame) { frame.ui.AddText(*this, frame.world, frame.screen); }

}  // namespace engine
