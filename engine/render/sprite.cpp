/*
 * Hooks a ".png" loader into the asset registry; stbi_info reads the size without decoding pixels,
 * and inAtlas keeps its default of false.
 */
#include "engine/render/sprite.h"

#include <memory>

#include "stb_image.h"

namespace engine {

void RegisterSpriteLoader() {
  Assets::RegisterLoader(".png", [](const std::string& file) -> std::unique_ptr<Asset> {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) return nullptr;  // not a picture: absent
    auto s = std::make_unique<Sprite>();
    s->width = w;
    s->height = h;
    s->file = file;
    return s;
  });
}

}  // namespace engine
