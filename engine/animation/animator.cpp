/*
 * Runs a state machine that plays named states over normalised time. Build turns the authored
 * states, transitions, parameters and events into tables addressed by index, and the playing and
 * stepping methods call EnsureBuilt before they read them. AdvanceFully moves the time, fires the
 * events passed and then takes at most one transition. Enter starts a state and raises serial_, by
 * which FireEvents and TakeTransitions notice that the state was entered anew. Event receivers may
 * disable, rebind or destroy the Animator in mid-step, so the step checks for that after each
 * event.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>
#include <utility>

#include "engine/animation/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/stable_sort.h"
#include "engine/meta/registry.h"

namespace engine {

namespace {

// At most this many event occurrences fire in one step (a very short looping state in a long
// step would otherwise fire without bound).
constexpr std::size_t kMaxEventsPerStep = 1024;

}  // namespace

// Copies the authored data only. A copied membership mark would claim a place in AnimationSystem's
// list that the new object does not have.
Animator::Animator(const Animator& other)
    : Component(other),
      states(other.states),
      defaultState(other.defaultState),
      transitions(other.transitions),
      parameters(other.parameters),
      events(other.events),
      speed(other.speed),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable) {}

// The mark is also non-zero for kLeftInWalk: an Animator disabled and then destroyed within one
// walk must still be cleared from that walk's copy.
Animator::~Animator() {
  // Gone without a disable step (a scene torn down wholesale): the system lets go of it.
  if (membership_ != 0) engine().State<AnimationSystem>().Forget(*this);
}

void Animator::OnEnable() {
  engine().State<AnimationSystem>().Join(*this);
}

void Animator::OnDisable() {
  engine().State<AnimationSystem>().Leave(*this);
  // Dropping built_ discards the playing state and also stops a FireEvents in progress, even when
  // a receiver disables and re-enables the Animator within one event.
  if (!keepAnimatorStateOnDisable) {
    built_ = false;
    plainSince_ = ~uint64_t{0};
  }
}

// ---------------------------------------------------------------- parameters

// ---------------------------------------------------------------- states

void Animator::Play(const std::string& state) {
  Play(state, -1, kKeepTime);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!LayerOk(layer, "Play")) return;
  EnsureBuilt();
  const int i = StateIndex(state);
  if (i < 0) {
    Debug::LogWarning("Animator.Play: state '" + state + "' could not be found on '" +
                      gameObject().Path() + "'.");
    return;
  }
  // Negative infinity keeps the time of a state that already plays and starts any other at 0. An
  // explicit 0 re-enters even the current state, so its events at time 0 fire again.
  if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
    if (i != current_) Enter(i, 0.0);
    return;
  }
  // NaN and negative times start at 0. Times above 1 are kept: 2.25 in a looping state is a
  // quarter into its third loop.
  Enter(i, std::isnan(normalizedTime) ? 0.0 : std::max(0.0, static_cast<double>(normalizedTime)));
}

// The fade length is ignored: the state switches at once.
void Animator::CrossFade(const std::string& state, float, int layer, float normalizedTime) {
  Play(state, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!LayerOk(layer, "GetCurrentAnimatorStateInfo")) return info;
  EnsureBuilt();
  // There is no current state when the Animator has no states; the caller then gets a default
  // info.
  if (current_ < 0) return info;
  const AnimatorState& s = states[static_cast<std::size_t>(current_)];
  info.name = s.name;
  info.shortNameHash = AnimatorStateInfo::StringToHash(s.name);
  info.normalizedTime = static_cast<float>(normalized_);
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

// Unlike Play, answers false for an unknown layer without a warning.
bool Animator::HasState(int layer, const std::string& state) {
  if (layer != 0 && layer != -1) return false;
  EnsureBuilt();
  return StateIndex(state) >= 0;
}

// Starts over from the authored data: parameters are reset and the default state is entered, even
// while enabled.
void Animator::Rebind() {
  Build();
}

bool Animator::LayerOk(int layer, const char* what) const {
  if (layer == 0 || layer == -1) return true;
  Debug::LogWarning(std::string("Animator.") + what + ": '" + gameObject().Path() +
                    "' has no layer " + std::to_string(layer) + ".");
  return false;
}

// The first match wins, so a later state of the same name cannot be reached by name.
int Animator::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// `state` must be a valid index, and Build must have filled plain_ already. The serial rises even
// when the same state is re-entered. fresh_ lets the next step fire events lying exactly at the
// entry time. NaN equals no number, so no delta can match the stepDelta_ left here.
void Animator::Enter(int state, double normalizedTime) {
  current_ = state;
  stepDelta_ = std::numeric_limits<float>::quiet_NaN();
  plainCurrent_ = plain_[static_cast<std::size_t>(state)];
  normalized_ = normalizedTime;
  fresh_ = true;
  ++serial_;
}

// ---------------------------------------------------------------- data

void Animator::Build() {
  // Errors are collected and logged at the end; a faulty transition or event is left out and the
  // rest still work.
  built_ = true;
  std::vector<std::string> errors = params_.Reset(parameters);

  for (std::size_t i = 0; i < states.size(); ++i) {
    // StateIndex finds the first of a name: with Idle, Run, Idle the third looks up as 0, not 2,
    // and is reported.
    if (StateIndex(states[i].name) != static_cast<int>(i)) {
      errors.push_back("state '" + states[i].name + "' is declared twice");
    }
  }

  compiled_.clear();
  compiled_.reserve(transitions.size());
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    // Named only in error texts: spelt out when there is one.
    const auto where = [&] {
      return "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + "): ";
    };
    Transition c{t.from == "Any" ? -1 : StateIndex(t.from),
                 StateIndex(t.to),
                 {},
                 t.hasExitTime,
                 t.exitTime,
                 t.canTransitionToSelf};
    bool ok = true;
    // An unknown source also gives -1, the mark for "Any"; without this check a misspelt name
    // would become a transition from every state.
    if (t.from != "Any" && c.from < 0) {
      errors.push_back(where() + "no state named '" + t.from + "'");
      ok = false;
    }
    if (c.to < 0) {
      errors.push_back(where() + "no state named '" + t.to + "'");
      ok = false;
    }
    for (const AnimatorCondition& cond : t.conditions) {
      const int p = params_.IndexOf(cond.parameter);
      if (p < 0) {
        errors.push_back(where() + "no parameter named '" + cond.parameter + "'");
        ok = false;
      } else if (auto e = params_.CheckCondition(p, cond.mode)) {
        errors.push_back(where() + *e);
        ok = false;
      } else {
        c.conditions.push_back({p, cond.mode, cond.threshold});
      }
    }
    // With no conditions and no exit time it would hold on every step.
    if (t.conditions.empty() && !t.hasExitTime) {
      errors.push_back(where() + "needs a condition or an exit time");
      ok = false;
    }
    if (ok) compiled_.push_back(std::move(c));
  }

  // The lists hold indices into compiled_ in authored order, which is the order of priority in
  // TakeTransitions.
  fromAny_.clear();
  fromState_.assign(states.size(), {});
  for (std::size_t i = 0; i < compiled_.size(); ++i) {
    const int from = compiled_[i].from;
    (from < 0 ? fromAny_ : fromState_[static_cast<std::size_t>(from)]).push_back(i);
  }
  const auto timed = [&](const std::vector<std::size_t>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::size_t i) { return compiled_[i].hasExitTime; });
  };
  // An exit time on an "Any" transition marks every state, since it may fire from each of them.
  exitTimed_.assign(states.size(), timed(fromAny_));
  for (std::size_t s = 0; s < states.size(); ++s) {
    if (timed(fromState_[s])) exitTimed_[s] = true;
  }

  stateEvents_.assign(states.size(), {});
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimatorEvent& e = events[i];
    const int s = StateIndex(e.state);
    if (s < 0) {
      errors.push_back("event " + std::to_string(i) + " (" + e.op + "): no state named '" +
                       e.state + "'");
      continue;
    }
    stateEvents_[static_cast<std::size_t>(s)].push_back({e.time, e.op, e.arg});
  }
  for (auto& list : stateEvents_) {
    // Stable, so events at the same time keep their authored order.
    StableSort(list, [](const StateEvent& a, const StateEvent& b) { return a.time < b.time; });
  }

  // In a plain state the passing of time alone triggers nothing: it has no events, and no
  // transition out of it waits for an exit time.
  plain_.assign(states.size(), false);
  for (std::size_t s = 0; s < states.size(); ++s)
    plain_[s] = !exitTimed_[s] && stateEvents_[s].empty();

  // The first state is the start when no default is named or the named one is missing.
  int start = states.empty() ? -1 : 0;
  if (!defaultState.empty()) {
    const int d = StateIndex(defaultState);
    if (d < 0) {
      errors.push_back("no default state named '" + defaultState + "'");
    } else {
      start = d;
    }
  }
  current_ = -1;
  plainCurrent_ = false;
  stepDelta_ = std::numeric_limits<float>::quiet_NaN();
  if (start >= 0) Enter(start, 0.0);

  for (const std::string& e : errors) {
    Debug::LogError("Animator on '" + gameObject().Path() + "': " + e);
  }
}

// ---------------------------------------------------------------- stepping

void Animator::AdvanceFully(float deltaTime) {
  EnsureBuilt();
  // Written so that a NaN delta is refused as well as zero and negative ones.
  if (current_ < 0 || !(deltaTime > 0.0f)) return;
  const double from = normalized_;
  const double to = NextTime(states[static_cast<std::size_t>(current_)], from, deltaTime);
  normalized_ = to;
  // Only the first step after an entry includes its starting point. Later steps leave it out,
  // because the step before already covered it as its end.
  const bool includeFrom = std::exchange(fresh_, false);
  // On false the Animator may be destroyed or in another state, so nothing of it may be touched
  // and `from` and `to` no longer apply.
  if (!FireEvents(from, to, includeFrom)) return;
  TakeTransitions(from, to);
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
  // A step that runs backwards fires no events, but transitions are still looked at.
  if (to < from) return true;
  const std::vector<StateEvent>& list = stateEvents_[static_cast<std::size_t>(current_)];
  if (list.empty()) return true;
  const AnimatorState& s = states[static_cast<std::size_t>(current_)];
  const bool loop = s.loop && s.length > 0.0f;

  // Occurrences in this step: by normalised time, then by loop (a loop's end before the next
  // loop's start), then by order in the data.
  std::vector<std::tuple<double, double, std::size_t>> due;
  for (std::size_t i = 0; i < list.size() && due.size() < kMaxEventsPerStep; ++i) {
    const double t = list[i].time;
    if (!loop) {
      if ((t > from || (includeFrom && t == from)) && t <= to) due.emplace_back(t, 0.0, i);
      continue;
    }
    // A looping state passes the event once per loop, at k + t.
    double k = std::max(0.0, std::ceil(from - t));
    // From 1.25 to 3.5 an event at 0.5 starts with k = 1 and fires at 1.5, 2.5 and 3.5. If the
    // step begins at 1.5 and is not the first, k moves on to 2, as 1.5 has fired already.
    if (k + t == from && !includeFrom) k += 1.0;
    for (; k + t <= to && due.size() < kMaxEventsPerStep; k += 1.0) due.emplace_back(k + t, k, i);
  }
  if (due.empty()) return true;
  std::sort(due.begin(), due.end());

  const Handle<Animator> self(this);
  const uint64_t serial = serial_;
  // Copies: a receiver may rebind this Animator, which rebuilds the lists.
  const std::vector<StateEvent> events = list;
  for (const auto& [at, round, index] : due) {
    CallEvent(events[index]);
    // The handle is tested first, since the other tests read members of an Animator that may be
    // gone. Events still due are dropped.
    if (!self || !isActiveAndEnabled() || serial_ != serial || !built_) return false;
  }
  return true;
}

// `e` must outlive the calls, which may rebuild stateEvents_; FireEvents passes an element of its
// own copy.
void Animator::CallEvent(const StateEvent& e) {
  std::vector<Value> args;
  if (!std::holds_alternative<std::monostate>(e.arg)) args.push_back(e.arg);
  // Receivers are gathered before any is called, as handles, because one call may destroy the
  // components after it.
  std::vector<std::pair<Handle<Component>, const OperationInfo*>> receivers;
  for (Component* c : gameObject().GetComponents<Component>()) {
    if (const OperationInfo* op = c->type().FindOperation(e.op)) receivers.emplace_back(c, op);
  }
  if (receivers.empty()) {
    Debug::LogError("'" + e.op + "' AnimationEvent has no receiver! Object '" +
                    gameObject().Path() + "', state '" +
                    states[static_cast<std::size_t>(current_)].name + "'.");
    return;
  }
  // Taken now because a receiver may destroy the object before an error message needs its path.
  const std::string path = gameObject().Path();
  for (const auto& [target, op] : receivers) {
    Component* c = target.Get();
    if (c == nullptr) continue;
    // An exception from one receiver is logged and the others still get the event.
    try {
      op->call(*c, args);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(ex.what()) + " (in animation event '" + e.op + "' on " + path +
                      ")");
    }
  }
}

bool Animator::ExitReached(const Transition& t, double from, double to) const {
  const AnimatorState& s = states[static_cast<std::size_t>(current_)];
  const double e = t.exitTime;
  if (!s.loop || s.length <= 0.0f) return to >= e;  // holds from the exit time on
  // With an exit time of 2.5, only the step that passes 2.5 qualifies. With 0.75, a step from 0.5
  // to 0.8 does (floors -1 and 0), one from 0.8 to 1.2 does not (both 0), and one from 1.7 to 1.8
  // does again.
  if (e >= 1.0) return from < e && e <= to;         // once, in the step that passes it
  // The exit point of any loop passed in this step.
  return to >= e && std::floor(to - e) > std::floor(from - e);
}

void Animator::TakeTransitions(double from, double to) {
  // Conditions read only the parameters: with the same state entry and the same values as at
  // a look that took nothing, only an exit time could make a difference.
  if (quietSerial_ == serial_ && quietChanges_ == params_.changes() &&
      !exitTimed_[static_cast<std::size_t>(current_)]) {
    return;
  }
  // Transitions from "Any" go before the state's own, and the first that holds wins.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<std::size_t>& candidates =
        pass == 0 ? fromAny_ : fromState_[static_cast<std::size_t>(current_)];
    for (const std::size_t index : candidates) {
      const Transition& t = compiled_[index];
      // Otherwise a condition that stays true would restart the target state on every step.
      if (t.from == -1 && t.to == current_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && !ExitReached(t, from, to)) continue;
      const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
        return params_.Holds(c.parameter, c.mode, c.threshold);
      });
      if (!holds) continue;
      // Triggers are used up only once all conditions hold, so a transition that is not taken
      // leaves them set.
      for (const Condition& c : t.conditions) params_.ConsumeTrigger(c.parameter);
      Enter(t.to, 0.0);
      return;
    }
  }
  // Remembers a look that took nothing. After a transition the old mark no longer matches, because
  // Enter has raised serial_.
  quietSerial_ = serial_;
  quietChanges_ = params_.changes();
  plainSince_ = plainCurrent_ ? serial_ + quietChanges_ : ~uint64_t{0};
}

}  // namespace engine
