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
  for (auto& e : entries_) {
    if (e->frame) std::exchange(e->frame, {}).destroy();
  }
  entries_.clear();
  live_ = 0;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  for (const auto& e : entries_) {
    if (e->id == id) return e->done ? nullptr : e.get();
  }
  return nullptr;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    owner.gameObject().name() + "' is inactive!");
    return {};  // `routine` destroys the frame unrun
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = Handle<Component>(owner);
  entry->ownerPtr = &owner;
  entry->frame = routine.Release();
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++live_;
  ++owner.routineCount_;
  const uint64_t id = e.id;
  Resume(e);
  return RoutineHandle{id};
}

void Scheduler::Resume(Entry& e) {
  ++depth_;
  e.running = true;
  e.wait = RoutineWait{};
  e.frame.resume();
  e.running = false;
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
  auto& promise = e.frame.promise();
  e.wait = std::move(promise.wait);
  promise.wait = RoutineWait{};
  e.suspendFrame = time_->frameCount;
  switch (e.wait.kind) {
    case RoutineWait::Kind::Seconds:
      e.deadline = time_->time + e.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      e.deadline = time_->unscaledTime + e.wait.seconds;
      break;
    case RoutineWait::Kind::Routine: {
      if (Routine::Coroutine child = std::exchange(promise.pendingChildFrame, {})) {
        // A nested routine: it runs on the same owner, synchronously to its first wait.
        Component* owner = e.owner.Get();
        if (owner == nullptr) {
          child.destroy();
          Destroy(e);
          return;
        }
        auto entry = std::make_unique<Entry>();
        entry->id = nextId_++;
        entry->owner = e.owner;
        entry->ownerPtr = owner;
        entry->frame = child;
        entry->waiters.push_back(e.id);
        e.wait.routine = entry->id;
        e.nested = entry->id;
        Entry& c = *entry;
        entries_.push_back(std::move(entry));
        ++live_;
        ++owner->routineCount_;
        Resume(c);
      } else if (Entry* target = Find(e.wait.routine)) {
        target->waiters.push_back(e.id);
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
  const std::vector<uint64_t> waiters = std::move(e.waiters);
  const uint64_t id = e.id;
  e.nested = 0;
  Destroy(e);
  for (uint64_t waiter : waiters) {
    Entry* w = Find(waiter);
    if (w == nullptr || w->running || w->wait.kind != RoutineWait::Kind::Routine ||
        w->wait.routine != id) {
      continue;
    }
    w->nested = 0;
    Resume(*w);
  }
}

void Scheduler::Destroy(Entry& e) {
  if (e.done) return;
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  e.done = true;
  // A nested routine belongs to the routine awaiting it and ends with it.
  if (Entry* child = Find(std::exchange(e.nested, 0))) Destroy(*child);
  if (e.frame) {
    auto frame = std::exchange(e.frame, {});
    frame.destroy();
  }
  --live_;
  if (Component* owner = e.owner.Get()) {
    if (owner->routineCount_ > 0) --owner->routineCount_;
  }
}

void Scheduler::Stop(RoutineHandle routine) {
  if (Entry* e = Find(routine.id)) Destroy(*e);
}

void Scheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& e : entries_) {
    if (!e->done && e->ownerPtr == &owner) Destroy(*e);
  }
  owner.routineCount_ = 0;
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
  return Find(routine.id) != nullptr;
}

bool Scheduler::Due(const Entry& e) const {
  if (e.done || e.running || time_->frameCount <= e.suspendFrame) return false;
  switch (e.wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      return time_->time >= e.deadline - kTimeEpsilon;
    case RoutineWait::Kind::RealSeconds:
      return time_->unscaledTime >= e.deadline - kTimeEpsilon;
    case RoutineWait::Kind::Until:
      return !e.wait.predicate || e.wait.predicate();
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Routine:
      return false;
  }
  return false;
}

void Scheduler::ResumeFrameWaits() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.done) continue;
    if (!e.owner) {
      Destroy(e);
      continue;
    }
    if (Due(e)) Resume(e);
  }
  Sweep();
}

void Scheduler::ResumeEndOfFrame() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.done || e.running || e.wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    if (!e.owner) {
      Destroy(e);
      continue;
    }
    Resume(e);
  }
  Sweep();
}

void Scheduler::Sweep() {
  if (depth_ != 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

}  // namespace engine
