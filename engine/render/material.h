#pragma once
// A shader with its float parameters by name ("_Brightness"). Up to eight parameters.
#include <string>
#include <string_view>

namespace engine {

class Shader;

class Material {
 public:
  static constexpr int kMaxFloats = 8;
  explicit Material(Shader* shader) : shader_(shader) {}

  Shader* shader() const { return shader_; }
  void SetFloat(std::string_view name, float value);
  // 0 when never set.
  float GetFloat(std::string_view name) const;

  struct Param {
    std::string name;
    float value = 0;
    int location = -2;  // the device's uniform location; -2 until looked up
  };
  Param* params() { return params_; }
  int paramCount() const { return count_; }

 private:
  Shader* shader_;
  Param params_[kMaxFloats];
  int count_ = 0;
};

}  // namespace engine
