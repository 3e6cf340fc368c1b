/*
 * Hashes the data in one libcrypto call, and throws instead of returning text when that fails or
 * the digest is not 32 bytes.
 */
#include "server/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "server/hex.h"

namespace server {

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1 || size != 32)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, size);
}

}  // namespace server
