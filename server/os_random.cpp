/*
 * Fills buffers with getrandom, looping until every byte is written, and turns such bytes into hex
 * strings.
 */
#include "server/os_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "server/hex.h"

namespace server {

void FillFromOs(unsigned char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    // getrandom may give fewer bytes than asked, so each pass continues after those already
    // written.
    const ssize_t got = getrandom(bytes + done, count - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("getrandom: ") + std::strerror(errno));
    }
    done += size_t(got);
  }
}

std::string RandomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  FillFromOs(bytes.data(), count);
  return Hex(bytes.data(), count);
}

}  // namespace server
