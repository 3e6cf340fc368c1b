/*
 * Makes a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#include "server/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace server_test {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/siren-server-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-ended buffer.
  std::vector<char> text(pattern.begin(), pattern.end());
  text.push_back('\0');
  if (!mkdtemp(text.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = text.data();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace server_test
