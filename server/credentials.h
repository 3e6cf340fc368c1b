#pragma once
// A player's id and bearer token. The token is "ID.SECRET": the id says which row to read, and
// only the token's SHA-256 digest is kept, compared in constant time, so neither the store nor a
// timing difference gives a working token away.
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct Credentials {
  std::string id;     // 16 lowercase hex digits
  std::string token;  // id, '.', then 64 lowercase hex digits of OS randomness
};

Credentials NewCredentials();

bool IsPlayerId(std::string_view text);
// The digest the store keeps for TOKEN.
std::string TokenDigest(std::string_view token);
// The token in an "Authorization: Bearer TOKEN" header, when the header has that shape.
std::optional<std::string_view> BearerToken(std::string_view header);
// The player a well-formed token names; nothing for any other text.
std::optional<std::string_view> TokenPlayer(std::string_view token);
// Equal digests, in a time that does not depend on where they differ.
bool SameDigest(std::string_view a, std::string_view b);

}  // namespace server
