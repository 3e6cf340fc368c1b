/*
 * Keeps a material's floats in a small array searched by name, in the order they were first set.
 */
#include "engine/render/material.h"

#include <cassert>

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
  for (int i = 0; i < count_; ++i)
    if (params_[i].name == name) {
      params_[i].value = value;
      return;
    }
  assert(count_ < kMaxFloats && "a material holds at most eight floats");
  // Without asserts a ninth name is dropped, while the eight already held can still be changed.
  if (count_ == kMaxFloats) return;
  params_[count_].name.assign(name);
  params_[count_].value = value;
  ++count_;
}

float Material::GetFloat(std::string_view name) const {
  for (int i = 0; i < count_; ++i)
    if (params_[i].name == name) return params_[i].value;
  return 0;
}

}  // namespace engine
