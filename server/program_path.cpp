/*
 * Tries PATH's folders in order and answers the first candidate the process may execute, or the
 * bare name if none fits.
 */
#include "server/program_path.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace server {

std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry, as between the colons of "/bin::/usr/bin", means the current folder.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return program;
}

}  // namespace server
