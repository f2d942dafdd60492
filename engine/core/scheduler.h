#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
    Routine::Coroutine frame;
    RoutineWait wait;
    double deadline = 0.0;
    int64_t suspendFrame = 0;
    std::vector<uint64_t> waiters;  // routines waiting for this one to finish
    uint64_t nested = 0;            // the nested routine this one awaits, which it owns
    Entry* prevOwned = nullptr;     // the owner's live routines, in start order; not owning
    Entry* nextOwned = nullptr;
    bool busy = false;  // its body or its predicate runs: stopping it waits until that returns
    bool stopRequested = false;
    bool done = false;
  };
  struct Owned {
    Entry* first = nullptr;  // not owning: entries_ holds them
    Entry* last = nullptr;
  };

  Entry* Find(uint64_t id) const;
  Entry& Add(const Handle<Component>& owner, Routine::Coroutine frame);
  void Resume(Entry& e);
  void AfterSuspend(Entry& e);
  void Finish(Entry& e);
  void Destroy(Entry& e);
  bool Ready(Entry& e);
  bool TestPredicate(Entry& e);
  void Sweep();

  const Time* time_;  // not owning: the engine's clock
  // Every routine in start order, which is ascending id order; finished ones until the sweep.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<HandleId, Owned> owned_;  // by owner: its live routines
  uint64_t nextId_ = 1;
  std::size_t live_ = 0;
  int depth_ = 0;  // nesting of resumes in progress; sweeping waits until it is 0
};

}  // namespace engine
