/*
 * Hashes the bytes in one OpenSSL call and spells the digest in lowercase hex; a failed digest
 * throws, so no partial name is returned.
 */
#include "Pruefsumme.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace rl {

std::string Sha256Hex(std::string_view daten) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!EVP_Digest(daten.data(), daten.size(), md, &n, EVP_sha256(), nullptr))
    throw std::runtime_error("SHA-256 failed");
  static const char* ziffern = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < n; ++i) {
    // High nibble first, so byte 0xA7 becomes "a7".
    hex += ziffern[md[i] >> 4];
    hex += ziffern[md[i] & 15];
  }
  return hex;
}

}  // namespace rl
