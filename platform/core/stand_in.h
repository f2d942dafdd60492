#pragma once

namespace engine {
class Engine;
}

namespace platform {

struct World;

// One outside service's stand-in for one launch. It is created from the launch's World the
// first time anything asks for it, answers only through the launch's delivery queue (never
// inside the call that asked), and records what it is asked into the trace.
class StandIn {
 public:
  virtual ~StandIn() = default;
  // In the platform step, before the due deliveries, in the order the stand-ins were created.
  virtual void Step(engine::Engine&) {}
  // False when Step() will never do anything in this launch (asked once, when it is created).
  virtual bool Steps() const { return true; }
};

}  // namespace platform
