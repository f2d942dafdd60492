#include "engine/core/scheduler.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  // By index: a local's destructor in a frame may still start or stop routines.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Entry& e = At(order_[i]);
    if (e.frame) std::exchange(e.frame, {}).destroy();
  }
  order_.clear();
  chunks_.clear();
  slotCount_ = 0;
  freeSlots_.clear();
  live_ = 0;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
  const auto slot = static_cast<uint32_t>(id);
  if (id == 0 || slot >= slotCount_) return nullptr;
  Entry& e = At(slot);
  return Id(e) == id && !e.done ? &e : nullptr;
}

Scheduler::Entry& Scheduler::Add(Component& owner, Routine::Coroutine frame) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = slotCount_++;
    if ((slot >> kChunkBits) == chunks_.size()) {
      chunks_.push_back(std::make_unique<Chunk>());
    }
  }
  Entry& e = At(slot);
  const uint32_t generation = e.generation == ~0u ? 1 : e.generation + 1;  // id 0 is null
  e = Entry{};
  e.generation = generation;
  e.slot = slot;
  e.frame = frame;
  e.done = false;
  Waiting& w = WaitOf(e);
  w = Waiting{};
  w.owner = Handle<Component>(owner);
  if (Find(owner.firstRoutine_) == nullptr) {
    owner.firstRoutine_ = Id(e);
  } else {
    std::vector<uint64_t>& ids = owner.routineIds_;
    if (ids.size() >= 8 && ids.size() == ids.capacity()) {
      std::erase_if(ids, [this](uint64_t id) { return Find(id) == nullptr; });
    }
    ids.push_back(Id(e));
  }
  order_.push_back(slot);
  ++live_;
  return e;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    owner.gameObject().name() + "' is inactive!");
    return {};  // `routine` destroys the frame unrun
  }
  Entry& e = Add(owner, routine.Release());
  const uint64_t id = Id(e);
  Resume(e);
  return RoutineHandle{id};
}

void Scheduler::Resume(Entry& e) {
  ++depth_;
  e.busy = true;
  WaitOf(e).wait = RoutineWait{};
  e.frame.resume();
  e.busy = false;
  if (e.stopRequested) {
    Destroy(e);
  } else if (e.frame.done()) {
    Finish(e);
  } else {
    AfterSuspend(e);
  }
  --depth_;
}

void Scheduler::AfterSuspend(Entry& e) {
  Waiting& w = WaitOf(e);
  auto& promise = e.frame.promise();
  const WaitRequest request = std::exchange(promise.wait, {});
  w.wait.kind = request.kind;
  if (request.kind == RoutineWait::Kind::EndOfFrame) endOfFrameWaits_ = true;
  switch (request.kind) {
    case RoutineWait::Kind::Seconds:
    case RoutineWait::Kind::RealSeconds:
      w.wait.seconds = request.seconds;
      break;
    case RoutineWait::Kind::Routine:
      w.wait.routine = request.routine;
      break;
    case RoutineWait::Kind::Until:
      w.wait.predicate = std::move(*request.predicate);
      break;
    default:
      break;
  }
  w.suspendFrame = time_->frameCount;
  switch (w.wait.kind) {
    case RoutineWait::Kind::Seconds:
      w.deadline = time_->time + w.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      w.deadline = time_->unscaledTime + w.wait.seconds;
      break;
    case RoutineWait::Kind::Routine: {
      if (Routine::Coroutine child = std::exchange(promise.pendingChildFrame, {})) {
        // A nested routine: it runs on the same owner, synchronously to its first wait.
        Component* owner = w.owner.Get();
        if (owner == nullptr) {
          child.destroy();
          Destroy(e);
          return;
        }
        Entry& c = Add(*owner, child);
        WaitOf(c).waiters.push_back(Id(e));
        w.wait.routine = Id(c);
        e.nested = Id(c);
        Resume(c);
      } else if (Entry* target = Find(w.wait.routine)) {
        WaitOf(*target).waiters.push_back(Id(e));
      } else {
        // The routine waited for has already finished: go on at once.
        Resume(e);
      }
      break;
    }
    default:
      break;
  }
}

void Scheduler::Finish(Entry& e) {
  if (auto err = e.frame.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Exception in routine: ") + ex.what());
    } catch (...) {
      Debug::LogError("Exception in routine");
    }
  }
  // A routine stopped on its way out resumes nobody, like any stopped routine.
  const std::vector<uint64_t> waiters =
      e.stopRequested ? std::vector<uint64_t>{} : std::move(WaitOf(e).waiters);
  const uint64_t id = Id(e);
  e.nested = 0;
  Destroy(e);
  for (uint64_t waiter : waiters) {
    Entry* w = Find(waiter);
    if (w == nullptr || w->busy || WaitOf(*w).wait.kind != RoutineWait::Kind::Routine ||
        WaitOf(*w).wait.routine != id) {
      continue;
    }
    w->nested = 0;
    Resume(*w);
  }
}

void Scheduler::Destroy(Entry& e) {
  if (e.done) return;
  if (e.busy) {
    e.stopRequested = true;
    return;
  }
  e.done = true;
  --live_;
  // A nested routine belongs to the routine awaiting it and ends with it.
  if (Entry* child = Find(std::exchange(e.nested, 0))) Destroy(*child);
  if (e.frame) std::exchange(e.frame, {}).destroy();
}

void Scheduler::Stop(RoutineHandle routine) {
  if (Entry* e = Find(routine.id)) Destroy(*e);
}

void Scheduler::StopAll(Component& owner) {
  // A routine that is running is only marked here and ends when it next suspends; routines
  // started meanwhile go to the owner's list again. The list's storage is handed back for reuse.
  const uint64_t first = std::exchange(owner.firstRoutine_, 0);
  std::vector<uint64_t> ids = std::exchange(owner.routineIds_, {});
  if (Entry* e = Find(first)) Destroy(*e);
  for (uint64_t id : ids) {
    if (Entry* e = Find(id)) Destroy(*e);
  }
  if (owner.routineIds_.empty()) {
    ids.clear();
    owner.routineIds_.swap(ids);
  }
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
  return Find(routine.id) != nullptr;
}

bool Scheduler::TestPredicate(Entry& e) {
  Waiting& w = WaitOf(e);
  if (!w.wait.predicate) return true;
  // The predicate may stop this routine (directly or by deactivating its object): the frame, whose
  // locals the predicate may use, is destroyed only after it returns.
  e.busy = true;
  bool holds = false;
  try {
    holds = w.wait.predicate();
  } catch (...) {
    e.busy = false;
    e.frame.promise().error = std::current_exception();
    Finish(e);
    return false;
  }
  e.busy = false;
  if (e.stopRequested) {
    Destroy(e);
    return false;
  }
  return holds;
}

bool Scheduler::Ready(Entry& e) {
  const Waiting& w = WaitOf(e);
  if (e.done || e.busy || time_->frameCount <= w.suspendFrame) return false;
  switch (w.wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      // Scaled time stands still at time scale 0, and so do its waits, like delayed calls.
      return time_->timeScale > 0.0f && time_->time >= w.deadline - kTimeEpsilon;
    case RoutineWait::Kind::RealSeconds:
      return time_->unscaledTime >= w.deadline - kTimeEpsilon;
    case RoutineWait::Kind::Until:
      return TestPredicate(e);
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Routine:
      return false;
  }
  return false;
}

void Scheduler::ResumeFrameWaits() {
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = At(order_[i]);
    if (e.done) continue;
    if (!WaitOf(e).owner) {
      Destroy(e);
      continue;
    }
    if (Ready(e)) Resume(e);
  }
  Sweep();
}

void Scheduler::ResumeEndOfFrame() {
  if (!endOfFrameWaits_) {
    Sweep();
    return;
  }
  endOfFrameWaits_ = false;
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = At(order_[i]);
    if (e.done || WaitOf(e).wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    if (e.busy) {
      endOfFrameWaits_ = true;  // still waiting: the next pass must look again
      continue;
    }
    if (!WaitOf(e).owner) {
      Destroy(e);
      continue;
    }
    Resume(e);
  }
  Sweep();
}

// Every slot in order_ is live or finished; with as many live as listed, none finished.
void Scheduler::SweepFinished() {
  std::erase_if(order_, [this](uint32_t slot) {
    Entry& e = At(slot);
    if (!e.done) return false;
    Waiting& w = WaitOf(e);
    w.wait = RoutineWait{};  // lets go of what the predicate holds
    w.waiters.clear();
    freeSlots_.push_back(slot);
    return true;
  });
}

}  // namespace engine
