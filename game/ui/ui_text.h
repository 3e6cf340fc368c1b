#pragma once
// Numbers written into texts that change during play, appended to a string whose capacity is
// reused, so a HUD rewritten every frame allocates nothing.
#include <string>

namespace game {

void AppendNumber(std::string& out, int value);
// The shortest decimal that reads back as VALUE ("12", "0.5").
void AppendNumber(std::string& out, float value);
// One decimal place, at least one digit before the point ("3.1", "0.0", "12.0").
void AppendOneDecimal(std::string& out, float value);

}  // namespace game
