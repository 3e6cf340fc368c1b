#include "engine/render/sprite.h"

#include <memory>

namespace engine {

void RegisterSpriteLoader() {
  Assets::RegisterLoader(".png", [](const std::string& file) -> std::unique_ptr<Asset> {
    auto s = std::make_unique<Sprite>();
    s->file = file;
    return s;
  });
}

}  // namespace engine
