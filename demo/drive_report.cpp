/*
 * Turns the report into compact JSON, rounding the time to hundredths: 12.346 becomes 12.35.
 */
#include "demo/drive_report.h"

#include <nlohmann/json.hpp>

namespace demo {

std::string DriveReport::ToJson() const {
  nlohmann::ordered_json j;
  j["car"] = car;
  j["seconds_survived"] = double(int(secondsSurvived * 100 + 0.5f)) / 100;
  j["ended"] = ended;
  return j.dump();
}

}  // namespace demo
