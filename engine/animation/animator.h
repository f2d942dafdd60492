#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_data.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/animator_state_info.h"
#include "engine/core/component.h"

namespace engine {

// An animation controller: a state machine over named states with parameters, transitions and
// animation events, all set as scene data. It holds no poses; what it animates is its state
// times, which AnimationSystem advances once per frame in scaled time.
//
// The data is read on first use (a parameter access, Play or the first step) and again after
// Rebind(); disabling the Animator (or its object) resets it to the default state and the
// parameters to their defaults unless keepAnimatorStateOnDisable is set. Data errors (a
// transition to an unknown state, a condition on an unknown parameter, ...) are logged once
// per read and the offending entry is left out.
class Animator : public Component {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  Animator(const Animator& other);
  ~Animator() override;

  // --- scene data
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorEvent> events;
  float speed = 1.0f;
  bool keepAnimatorStateOnDisable = false;

  void OnEnable() override;
  void OnDisable() override;

  // --- parameters (unknown names log "Parameter 'X' does not exist." and do nothing)
  void SetFloat(std::string_view name, float value) {
    EnsureBuilt();
    params_.SetFloat(name, value);
  }
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    EnsureBuilt();
    params_.SetFloat(name, value, dampTime, deltaTime);
  }
  float GetFloat(std::string_view name) {
    EnsureBuilt();
    return params_.GetFloat(name);
  }
  void SetInteger(std::string_view name, int value) {
    EnsureBuilt();
    params_.SetInteger(name, value);
  }
  int GetInteger(std::string_view name) {
    EnsureBuilt();
    return params_.GetInteger(name);
  }
  void SetBool(std::string_view name, bool value) {
    EnsureBuilt();
    params_.SetBool(name, value);
  }
  // SetBool that tells whether the parameter exists (a missing one logs, as with SetBool).
  bool TrySetBool(std::string_view name, bool value) {
    EnsureBuilt();
    return params_.SetBool(name, value);
  }
  // Counts the changes of any parameter value, a rebuild included; ~0 before the first build.
  // While it stands, every parameter holds the value it held: a set to that value changes
  // nothing, so a caller that set a parameter can skip setting it to the same value again.
  uint64_t parameterChanges() const { return built_ ? params_.changes() : ~uint64_t{0}; }
  bool GetBool(std::string_view name) {
    EnsureBuilt();
    return params_.GetBool(name);
  }
  void SetTrigger(std::string_view name) {
    EnsureBuilt();
    params_.SetTrigger(name);
  }
  void ResetTrigger(std::string_view name) {
    EnsureBuilt();
    params_.ResetTrigger(name);
  }

  // --- states (one layer: 0, or -1 for "the layer that has it")
  // Enters `state` now. Without a time, a state that is already current keeps its time and any
  // other starts at 0; with one, the state starts at that normalised time.
  void Play(const std::string& state);
  void Play(const std::string& state, int layer, float normalizedTime = kKeepTime);
  // Switches at once, like Play.
  void CrossFade(const std::string& state, float duration, int layer = -1,
                 float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  bool HasState(int layer, const std::string& state);
  // Reads the data again: default state at 0, parameters at their defaults.
  void Rebind();

  // One step of `deltaTime` scaled seconds: advances the state time, fires the events passed
  // and takes at most one transition. Called by AnimationSystem.
  void Advance(float deltaTime) {
    // A state without events or exit times, whose transitions were all looked at with the
    // parameters as they are now, has nothing to do in a step but move its time.
    if (plainSince_ == serial_ + params_.changes() && deltaTime > 0.0f) {
      if (deltaTime == stepDelta_ && speed == stepSpeed_) {
        normalized_ = std::max(0.0, normalized_ + step_);  // NextTime's sum, its increment kept
      } else {
        normalized_ = PlainTime(deltaTime);
      }
      fresh_ = false;
      return;
    }
    AdvanceFully(deltaTime);
  }

 private:
  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };
  struct StateEvent {
    float time;
    std::string op;
    Value arg;
  };

  // The state time after a step of `deltaTime` from `from` in state `s` at this speed.
  double NextTime(const AnimatorState& s, double from, float deltaTime) const {
    const double rate = static_cast<double>(speed) * s.speed;
    double to = from;
    if (s.length > 0.0f) {
      to = from + static_cast<double>(deltaTime) * rate / s.length;
    } else if (rate > 0.0) {
      to = std::max(from, 1.0);  // a state without length is at its end at once
    }
    return std::max(0.0, to);  // running backwards holds at the start
  }
  // NextTime in the current state, keeping its increment for the next steps at this frame time
  // and speed while the state lasts (a state without length has none).
  double PlainTime(float deltaTime) {
    const AnimatorState& s = states[static_cast<std::size_t>(current_)];
    if (s.length > 0.0f) {
      stepDelta_ = deltaTime;
      stepSpeed_ = speed;
      step_ = static_cast<double>(deltaTime) * (static_cast<double>(speed) * s.speed) / s.length;
    }
    return NextTime(s, normalized_, deltaTime);
  }
  friend class AnimationSystem;

  void AdvanceFully(float deltaTime);
  void EnsureBuilt() {
    if (!built_) Build();
  }
  void Build();
  int StateIndex(std::string_view name) const;
  void Enter(int state, double normalizedTime);
  bool LayerOk(int layer, const char* what) const;
  // Fires the events of the current state met in (from, to], or [from, to] right after the state
  // was entered. Returns false when a receiver changed the state, or disabled or destroyed this
  // Animator, so the step must end.
  bool FireEvents(double from, double to, bool includeFrom);
  void CallEvent(const StateEvent& e);
  bool ExitReached(const Transition& t, double from, double to) const;
  void TakeTransitions(double from, double to);

  uint8_t membership_ = 0;  // AnimationSystem's mark: 0 while it holds no pointer to this
  bool built_ = false;
  AnimatorParameters params_;
  std::vector<Transition> compiled_;
  // Indexes into compiled_, in their order: those from any state, and those from each state.
  std::vector<std::size_t> fromAny_;
  std::vector<std::vector<std::size_t>> fromState_;
  // Per state: a transition from it or from any state has an exit time.
  std::vector<bool> exitTimed_;
  // Per state: it has no events and no transition with an exit time; and whether the current
  // state is such a one.
  std::vector<bool> plain_;
  bool plainCurrent_ = false;
  std::vector<std::vector<StateEvent>> stateEvents_;  // per state, by time
  int current_ = -1;
  double normalized_ = 0.0;
  bool fresh_ = true;    // no step has run since the state was entered
  uint64_t serial_ = 0;  // counts state entries
  // The last look at the transitions that took none: the state entry and the parameter values
  // it saw. Until either changes, only transitions with an exit time can fire.
  uint64_t quietSerial_ = ~uint64_t{0};
  uint64_t quietChanges_ = 0;
  // When that look was made in a plain state, its state entries plus parameter changes (both
  // only grow, so an equal sum means neither moved); ~0 otherwise or once the data must be read
  // again. While it matches, a step only moves the time.
  uint64_t plainSince_ = ~uint64_t{0};
  // The increment of a plain step in the current state (see PlainTime), for the frame time and
  // speed it was made with; a NaN frame time matches none. A state entry drops it, so the
  // state's data is read again at the next state entry or rebuild.
  float stepDelta_ = std::numeric_limits<float>::quiet_NaN();
  float stepSpeed_ = 0.0f;
  double step_ = 0.0;
};

}  // namespace engine
