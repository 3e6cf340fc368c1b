#include "engine/render/gl_context.h"

#include "engine/render/gl_api.h"

namespace engine {
namespace {

std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

bool CheckGlContext(std::string& description, std::string& error) {
#ifndef __EMSCRIPTEN__
  // The browser's context was asked for as WebGL 2 and exists only as one.
  const int version = epoxy_gl_version();
  if (version < 33) {
    error = "the OpenGL here is " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
            ", the game needs 3.3";
    return false;
  }
#endif
  description = GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
  return true;
}

}  // namespace engine
