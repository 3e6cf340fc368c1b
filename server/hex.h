#pragma once
// Lowercase hex text of bytes, and the check that a text is such hex.
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

std::string Hex(const unsigned char* bytes, size_t count);
// True when TEXT is exactly DIGITS lowercase hex digits.
bool IsLowerHex(std::string_view text, size_t digits);

}  // namespace server
