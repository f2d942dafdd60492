#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Where an Animator's layer stands: its current state and how far into it. normalizedTime is
// time / length and keeps counting past 1 (1.5 = halfway through the second loop).
struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  // Matches the state's name, alone or with its layer ("Base Layer.Run").
  bool IsName(std::string_view stateName) const;

  // The hash of a state or parameter name (32-bit FNV-1a), stable across runs.
  static int StringToHash(std::string_view text);
};

}  // namespace engine
