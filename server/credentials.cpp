/*
 * Makes credentials and takes them apart again: BearerToken finds the token in a header,
 * TokenPlayer its id, and TokenDigest with SameDigest compares it with a stored digest.
 */
#include "server/credentials.h"

#include <openssl/crypto.h>

#include "server/hex.h"
#include "server/os_random.h"
#include "server/sha256.h"

namespace server {
namespace {

constexpr size_t kIdDigits = 16;
constexpr size_t kSecretDigits = 64;

}  // namespace

Credentials NewCredentials() {
  Credentials made;
  made.id = RandomHex(kIdDigits / 2);
  made.token = made.id + "." + RandomHex(kSecretDigits / 2);
  return made;
}

bool IsPlayerId(std::string_view text) { return IsLowerHex(text, kIdDigits); }

std::string TokenDigest(std::string_view token) { return Sha256Hex(token); }

std::optional<std::string_view> BearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  return header.substr(kScheme.size());
}

std::optional<std::string_view> TokenPlayer(std::string_view token) {
  // A token is 16 + 1 + 64 = 81 characters; testing the size first keeps token[16] in range. The
  // id returned is a view into TOKEN's text, so that text must outlive it.
  if (token.size() != kIdDigits + 1 + kSecretDigits || token[kIdDigits] != '.') return std::nullopt;
  const std::string_view id = token.substr(0, kIdDigits);
  if (!IsPlayerId(id) || !IsLowerHex(token.substr(kIdDigits + 1), kSecretDigits)) return std::nullopt;
  return id;
}

bool SameDigest(std::string_view a, std::string_view b) {
  // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
