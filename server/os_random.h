#pragma once
// Bytes from the operating system's random source (getrandom), for secrets and ids.
#include <cstddef>
#include <string>

namespace server {

// Fills BYTES from the OS; throws std::runtime_error when the source fails (never answers weak bytes).
void FillFromOs(unsigned char* bytes, size_t count);

// COUNT random bytes from the OS, as 2*COUNT lowercase hex digits.
std::string RandomHex(size_t count);

}  // namespace server
