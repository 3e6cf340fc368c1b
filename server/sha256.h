#pragma once
// SHA-256 through OpenSSL's libcrypto.
#include <string>
#include <string_view>

namespace server {

// The digest of DATA as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view data);

}  // namespace server
