#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
struct Time;

// Runs the routines of one engine. Waits are checked once per frame (end-of-frame waits at the
// end of the frame); a routine that waits for another resumes as soon as that one finishes.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(&time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle routine) const;
  // Ends every routine without resuming it (engine shutdown).
  void Clear();

  void ResumeFrameWaits();  // next frame, seconds, predicates
  void ResumeEndOfFrame();
  std::size_t count() const { return live_; }

 private:
  struct Entry {
    uint64_t id = 0;
    Handle<Component> owner;
    Component* ownerPtr = nullptr;  // for bookkeeping only; checked against `owner` before use
    Routine::Coroutine frame;
    RoutineWait wait;
    double deadline = 0.0;
    int64_t suspendFrame = 0;
    std::vector<uint64_t> waiters;  // routines waiting for this one to finish
    uint64_t nested = 0;            // the nested routine this one awaits, which it owns
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };

  Entry* Find(uint64_t id) const;
  void Resume(Entry& e);
  void AfterSuspend(Entry& e);
  void Finish(Entry& e);
  void Destroy(Entry& e);
  bool Due(const Entry& e) const;
  void Sweep();

  const Time* time_;  // not owning: the engine's clock
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  std::size_t live_ = 0;
  int depth_ = 0;  // nesting of resumes in progress; sweeping waits until it is 0
};

}  // namespace engine
