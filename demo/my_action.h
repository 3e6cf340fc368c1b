#pragma once
// Which way a steering button steers.
namespace demo {

enum class myAction { left = 0, right = 1 };

}  // namespace demo
