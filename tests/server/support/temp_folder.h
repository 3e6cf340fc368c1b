#pragma once
// A private folder under $TMPDIR (mkdtemp), removed with everything in it when this goes.
#include <string>

namespace server_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace server_test
