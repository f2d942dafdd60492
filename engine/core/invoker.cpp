#include "engine/core/invoker.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"

namespace engine {

bool Invoker::Schedule(Component& target, std::string_view operation, double delay, double repeat) {
  const OperationInfo* op = target.type().FindOperation(operation);
  if (op == nullptr) {
    Debug::LogError("Trying to Invoke method: " + std::string(target.typeName()) + "." +
                    std::string(operation) + " couldn't be called.");
    return false;
  }
  calls_.push_back(Call{Handle<Component>(target), &target, op, time_->time + std::max(0.0, delay),
                        repeat, nextSeq_++});
  return true;
}

void Invoker::Cancel(Component& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.targetPtr == &target; });
}

void Invoker::Cancel(Component& target, std::string_view operation) {
  std::erase_if(calls_,
                [&](const Call& c) { return c.targetPtr == &target && c.op->name == operation; });
}

bool Invoker::IsInvoking(const Component& target) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.targetPtr == &target && c.target; });
}

bool Invoker::IsInvoking(const Component& target, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.targetPtr == &target && c.op->name == operation && c.target;
  });
}

void Invoker::FireDue() {
  // Calls scheduled while firing wait for the next frame, even with no delay.
  if (time_->timeScale <= 0.0f) return;
  const uint64_t limit = nextSeq_;
  const double now = time_->time + kTimeEpsilon;
  for (;;) {
    auto it = calls_.end();
    for (auto c = calls_.begin(); c != calls_.end(); ++c) {
      if (c->seq >= limit || c->due > now) continue;
      if (it == calls_.end() || c->due < it->due || (c->due == it->due && c->seq < it->seq)) {
        it = c;
      }
    }
    if (it == calls_.end()) break;
    Call call = *it;
    Component* target = call.target.Get();
    if (target == nullptr || call.repeat <= 0.0) {
      calls_.erase(it);
    } else {
      it->due += call.repeat;
      it->seq = nextSeq_++;
    }
    if (target == nullptr) continue;
    try {
      call.op->call(*target, {});
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(ex.what()) + " (in " + std::string(target->typeName()) + "." +
                      call.op->name + ")");
    }
  }
  std::erase_if(calls_, [](const Call& c) { return !c.target; });
}

}  // namespace engine
