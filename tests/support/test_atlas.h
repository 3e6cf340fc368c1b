#pragma once
// A small atlas drawn in code for tests and the window smoke test, so nothing binary is committed:
// each named picture gets its own colours and a shape, packed in rows into one PNG with its index.
#include <string>
#include <vector>

namespace testing_support {

struct TestPicture {
  std::string path;
  int w, h;
};

// The pictures the game asks for by path (splash, ground, cars, faces).
std::vector<TestPicture> GamePictures();
// Writes FOLDER/atlas.png and FOLDER/atlas.json; false when a file cannot be written.
bool WriteTestAtlas(const std::string& folder, const std::vector<TestPicture>& pictures);

}  // namespace testing_support
