#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_data.h"

namespace engine {

// The parameter table of one Animator: values by name with their declared type. Access with an
// unknown name or the wrong type logs a warning and changes nothing (reads give 0 / false).
class AnimatorParameters {
 public:
  // Replaces the table with `declared` at their defaults. Returns one error text per duplicate
  // name (the first declaration is kept).
  std::vector<std::string> Reset(const std::vector<AnimatorParameter>& declared);

  void SetFloat(std::string_view name, float value);
  // Critically damped step toward `value` over `dampTime` seconds, by `deltaTime`; never
  // overshoots. The parameter keeps its own velocity between calls.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Bools; triggers read and write as bools too.
  // False when there is no such bool (or trigger): the warning was logged and nothing changed.
  bool SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // For transitions: a parameter by index.
  int IndexOf(std::string_view name) const;
  // Error text when `mode` cannot test the parameter at `index`.
  std::optional<std::string> CheckCondition(int index, AnimatorConditionMode mode) const;
  bool Holds(int index, AnimatorConditionMode mode, float threshold) const;
  bool IsTrigger(int index) const;
  void ConsumeTrigger(int index);
  std::size_t size() const { return slots_.size(); }
  // Counts the changes of any value (a set to the value already held is none): equal counts
  // mean every condition reads as it did.
  uint64_t changes() const { return changes_; }

 private:
  struct Slot {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
    float velocity = 0.0f;  // damped float changes
  };

  // The slot of `name` when it exists and has one of the wanted types; logs a warning otherwise.
  const Slot* Find(std::string_view name, AnimatorParameterType wanted,
                   bool triggerAsBool = false) const;
  Slot* Find(std::string_view name, AnimatorParameterType wanted, bool triggerAsBool = false);
  // Logs why `name` was refused: not there (index -1) or of another type.
  void Refuse(std::string_view name, AnimatorParameterType wanted, int index) const;

  template <class V>
  void Change(V& slot, V value) {
    if (slot != value) ++changes_;
    slot = value;
  }

  std::vector<Slot> slots_;
  uint64_t changes_ = 0;
};

}  // namespace engine
