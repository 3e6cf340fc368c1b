#pragma once
// What the window backends ask of the GL context they made current, so that only the renderer
// speaks GL: whether it is new enough to draw with, and what it is, for the log.
#include <string>

namespace engine {

// True when the current context offers OpenGL 3.3 (WebGL 2 in the browser), with `description`
// set to its version and renderer ("4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits)").
// False with `error` saying which version it found and which the game needs.
bool CheckGlContext(std::string& description, std::string& error);

}  // namespace engine
