#pragma once
// The one place that picks the GL headers: libepoxy's loader for desktop GL 3.3 core, or, in the
// browser build, emscripten's GLES 3.0 headers, which it maps onto WebGL 2. The shaders are kept
// to the GLES 3.0 subset, so only their version line differs.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersionLine = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";
#endif

}  // namespace engine
