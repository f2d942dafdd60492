#include "engine/core/trace.h"

#include <cmath>

namespace engine {

void Trace::Record(std::string_view kind, Fields fields) {
  if (!enabled(kind)) return;
  Fields record;
  // Times are rounded to the microsecond so the text does not depend on accumulated noise.
  const double t = time_ != nullptr ? std::round(*time_ * 1e6) / 1e6 : 0.0;
  record["t"] = t;
  record["frame"] = frame_ != nullptr ? *frame_ : 0;
  record["kind"] = kind;
  for (auto& [k, v] : fields.items()) record[k] = std::move(v);
  if (out_ != nullptr) {
    // Text that is not UTF-8 is written with replacement characters rather than failing the run.
    *out_ << record.dump(-1, ' ', false, Fields::error_handler_t::replace) << '\n';
  }
  if (listener_ && Listens(kind)) listener_(record);
}

}  // namespace engine
