#pragma once
// Where a program named without a folder is: the first of PATH's folders that holds it.
#include <string>

namespace server {

// PROGRAM itself when it names a folder or is nowhere on PATH.
std::string FindOnPath(const std::string& program);

}  // namespace server
