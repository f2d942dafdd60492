#pragma once

#include <array>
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
  // What finding and stopping a routine read, 32 bytes a routine: at many routines, stopping
  // one by one reads these and the frame only.
  struct Entry {
    uint32_t generation = 0;  // of the slot: it changes each time the slot is taken again
    uint32_t slot = 0;
    bool busy = false;  // its body or its predicate runs: stopping it waits until that returns
    bool stopRequested = false;
    bool done = true;  // finished, or a free slot
    Routine::Coroutine frame;
    uint64_t nested = 0;  // the nested routine this one awaits, which it owns
  };
  // What waiting reads, kept apart.
  struct Waiting {
    Handle<Component> owner;
    double deadline = 0.0;
    int64_t suspendFrame = 0;
    RoutineWait wait;
    std::vector<uint64_t> waiters;  // routines waiting for this one to finish
  };
  static constexpr uint32_t kChunkBits = 8;  // slots per chunk: 256

  struct Chunk {
    std::array<Entry, std::size_t{1} << kChunkBits> entries;
    std::array<Waiting, std::size_t{1} << kChunkBits> waiting;
  };

  Entry& At(uint32_t slot) const {
    return chunks_[slot >> kChunkBits]->entries[slot & ((1u << kChunkBits) - 1)];
  }
  Waiting& WaitOf(const Entry& e) const {
    return chunks_[e.slot >> kChunkBits]->waiting[e.slot & ((1u << kChunkBits) - 1)];
  }
  // The slot's generation, then the slot's index.
  static uint64_t Id(const Entry& e) { return (uint64_t{e.generation} << 32) | e.slot; }
  Entry* Find(uint64_t id) const;
  // Each owner keeps the ids of its routines, ended ones among them until the list is pruned as
  // it grows; stopping one routine leaves the list alone. The first id is held inline and taken
  // again once its routine has ended.
  Entry& Add(Component& owner, Routine::Coroutine frame);
  void Resume(Entry& e);
  void AfterSuspend(Entry& e);
  void Finish(Entry& e);
  void Destroy(Entry& e);
  bool Ready(Entry& e);
  bool TestPredicate(Entry& e);
  // Frees the slots of finished routines once no resume is in progress; inline, as most passes
  // finish none.
  void Sweep() {
    if (depth_ == 0 && order_.size() != live_) SweepFinished();
  }
  void SweepFinished();

  const Time* time_;  // not owning: the engine's clock
  // Routines live in slots of fixed chunks, so an entry never moves while it runs and a handle
  // finds its routine in one step. A finished routine's slot is taken again after the sweep at
  // the end of a pass.
  std::vector<std::unique_ptr<Chunk>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> order_;  // slots in start order; finished ones until the sweep
  std::size_t live_ = 0;
  int depth_ = 0;  // nesting of resumes in progress; sweeping waits until it is 0
  // Set when a routine starts waiting for the end of a frame; cleared by the end-of-frame pass
  // when it leaves none waiting, so the frames without such a wait skip that pass's walk.
  bool endOfFrameWaits_ = false;
};

}  // namespace engine
