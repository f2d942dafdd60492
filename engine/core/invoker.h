#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
struct OperationInfo;
struct Time;

// Delayed calls and repeating timers by operation name, counted in scaled time. They fire even
// on a disabled component or an inactive object, and die with their component.
class Invoker {
 public:
  explicit Invoker(const Time& time) : time_(&time) {}

  // Returns false (and schedules nothing) when the component's class has no such operation.
  bool Schedule(Component& target, std::string_view operation, double delay, double repeat);
  void Cancel(Component& target);
  void Cancel(Component& target, std::string_view operation);
  bool IsInvoking(const Component& target) const;
  bool IsInvoking(const Component& target, std::string_view operation) const;

  // Fires every call that is due, earliest first (then in scheduling order).
  void FireDue();
  std::size_t count() const { return calls_.size(); }

 private:
  struct Call {
    Handle<Component> target;
    const Component* targetPtr;  // identity for cancelling; checked against `target` before use
    const OperationInfo* op;
    double due;
    double repeat;
    uint64_t seq;
  };
  const Time* time_;  // not owning: the engine's clock
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
