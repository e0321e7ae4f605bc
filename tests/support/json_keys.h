#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vx::test {

// The keys of a JSON object in the order they are written.
inline std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace vx::test
