#pragma once

#include <stdexcept>

namespace app {

// A command-line value that does not fit: an unknown scene, a bad --until condition, a file that
// cannot be written. The message says which option and what was expected.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
