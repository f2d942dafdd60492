#pragma once

#include <string>

namespace platform {

// A secret as logs and traces may show it: its first four characters and its length.
inline std::string Masked(const std::string& secret) {
  if (secret.empty()) return "(empty)";
  return secret.substr(0, secret.size() < 8 ? 0 : 4) + "..." + " (" +
         std::to_string(secret.size()) + " characters)";
}

}  // namespace platform
