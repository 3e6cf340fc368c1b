#pragma once
// How hard the demo car turns. The first name is spelt as the car's settings have always had it.
namespace demo {

enum class turnSpeedEnum { nromal = 0, sharp = 1 };

}  // namespace demo
