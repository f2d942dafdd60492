#pragma once

#include <memory>
#include <string>

namespace engine {

// Assets are named build data referenced from scenes; their content is what the headless engine
// needs of them.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
};

struct Sprite {
  std::string name;
  float width = 0.0f;
  float height = 0.0f;
};

template <class A>
using AssetRef = std::shared_ptr<const A>;

}  // namespace engine
