#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace engine {

// Everything observable about a launch, one JSON object per line. Every record carries "t"
// (unscaled seconds since launch), "frame" and "kind", then the fields of its kind in the order
// given. Records are only built when someone listens.
class Trace {
 public:
  using Fields = nlohmann::ordered_json;
  using Listener = std::function<void(const Fields& record)>;

  bool enabled() const { return out_ != nullptr || static_cast<bool>(listener_); }
  void SetOutput(std::ostream* out) { out_ = out; }  // not owning; the runner owns the stream
  void SetListener(Listener l) { listener_ = std::move(l); }
  void SetClock(const double* unscaledTime, const int64_t* frame) {
    time_ = unscaledTime;
    frame_ = frame;
  }

  void Record(std::string_view kind, Fields fields);

 private:
  std::ostream* out_ = nullptr;
  Listener listener_;
  const double* time_ = nullptr;  // not owning: the engine's clock, which owns this trace
  const int64_t* frame_ = nullptr;
};

}  // namespace engine
