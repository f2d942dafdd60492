/*
 * An empty place drops out with its separator, giving "world.json: expected an array".
 */
#include "platform/core/data_error.h"

namespace platform {

DataError::DataError(const std::string& file, const std::string& place, const std::string& what)
    : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what),
      file_(file),
      place_(place) {}

}  // namespace platform
