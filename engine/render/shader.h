#pragma once
// Shaders registered by name ("Custom/Screencolors Adjuster"). Sources are kept to the GLES 3.0
// subset without a #version line; the device adds the line its GL wants. A shader is supported
// once the device has compiled it; without a device (headless) nothing is.
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
  bool isSupported = false;  // set by the device after a successful compile
  unsigned program = 0;      // the device's handle

  // Adds or replaces a shader; returns it. Replacing drops the compiled program.
  static Shader* Register(std::string name, std::string vertexSource, std::string fragmentSource);
  static Shader* Find(std::string_view name);
  // Every registered shader, for the device to compile.
  template <class F>
  static void ForEach(F&& f);
  static void ForgetPrograms();  // the device went away

 private:
  static Shader* At(size_t i);
  static size_t Count();
};

template <class F>
void Shader::ForEach(F&& f) {
  for (size_t i = 0; i < Count(); ++i) f(*At(i));
}

// The engine's own shaders: "Sprites/Default" and "Custom/Screencolors Adjuster".
void RegisterBuiltinShaders();

}  // namespace engine
