#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything observable about a launch, one JSON object per line. Every record carries "t"
// (unscaled seconds since launch), "frame" and "kind", then the fields of its kind in the order
// given. Records are only built when someone listens.
class Trace {
 public:
  using Fields = nlohmann::ordered_json;
  using Listener = std::function<void(const Fields& record)>;

  // Someone listens to some kind of record.
  bool enabled() const { return out_ != nullptr || static_cast<bool>(listener_); }
  // Someone listens to records of `kind`: a writer checks this before building a record, so a
  // listener that takes a few kinds does not have every record built for it.
  bool enabled(std::string_view kind) const {
    return out_ != nullptr || (listener_ && Listens(kind));
  }
  void SetOutput(std::ostream* out) { out_ = out; }  // not owning; the runner owns the stream
  // `kinds`: the kinds the listener takes; none: every kind.
  void SetListener(Listener l, std::vector<std::string> kinds = {}) {
    listener_ = std::move(l);
    kinds_ = std::move(kinds);
  }
  void SetClock(const double* unscaledTime, const int64_t* frame) {
    time_ = unscaledTime;
    frame_ = frame;
  }

  void Record(std::string_view kind, Fields fields);

 private:
  std::ostream* out_ = nullptr;
  bool Listens(std::string_view kind) const {
    if (kinds_.empty()) return true;
    for (const std::string& k : kinds_) {
      if (k == kind) return true;
    }
    return false;
  }

  Listener listener_;
  std::vector<std::string> kinds_;  // empty: every kind
  const double* time_ = nullptr;    // not owning: the engine's clock, which owns this trace
  const int64_t* frame_ = nullptr;
};

}  // namespace engine
