/*
 * Keeps named, typed values in a vector of slots and counts their changes. Access by name goes
 * through Find, which logs a warning and yields null on an unknown name or wrong type. The
 * functions taking an index expect one from IndexOf and throw when it is out of range; such an
 * index is good until the next Reset, which fills the table anew. Animator::Advance relies on the
 * change count to skip looking at transitions, so a write that alters a value without raising it
 * would leave a transition untaken.
 */
#include "engine/animation/animator_parameters.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

// Copies the bytes because `p` may be unaligned and a pointer cast would break the aliasing rules.
// The caller must have sizeof(Word) readable bytes at `p`. Byte order does not matter, as words
// are only compared for equality.
template <class Word>
Word Load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Parameter names are short: compared by length, then in a few word loads (the last one may
// overlap the one before) rather than byte by byte.
bool SameName(const std::string& key, std::string_view name) {
  const std::size_t n = name.size();
  if (key.size() != n) return false;
  const char* a = key.data();
  const char* b = name.data();
  if (n >= 8) {
    for (std::size_t k = 0; k + 8 <= n; k += 8) {
      if (Load<uint64_t>(a + k) != Load<uint64_t>(b + k)) return false;
    }
    // Covers the tail the loop leaves: with n = 11 the loop compares bytes 0 to 7 and this load
    // bytes 3 to 10. With n = 16 it merely repeats the last word.
    return Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
  }
  // Two loads cover 4 to 7 bytes: for n = 5 they are bytes 0 to 3 and 1 to 4.
  if (n >= 4) {
    return Load<uint32_t>(a) == Load<uint32_t>(b) &&
           Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
  }
  // At most three bytes are left here; two empty names are equal.
  for (std::size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

std::string_view TypeName(AnimatorParameterType t) {
  // Indexes by enumerator value, so the name array must keep the order of the enum.
  return EnumNames<AnimatorParameterType>::names[static_cast<std::size_t>(t)];
}

}  // namespace

std::vector<std::string> AnimatorParameters::Reset(const std::vector<AnimatorParameter>& declared) {
  std::vector<std::string> errors;
  // Cleared before the loop so that IndexOf below sees just the names accepted in this pass, which
  // is how duplicates are found.
  slots_.clear();
  // Counted even when the values come out the same, and never set back to zero, so a count
  // remembered from before the reset cannot match again.
  ++changes_;
  for (const AnimatorParameter& p : declared) {
    if (IndexOf(p.name) >= 0) {
      errors.push_back("parameter '" + p.name + "' is declared twice");
      continue;
    }
    Slot s;
    s.name = p.name;
    s.type = p.type;
    switch (p.type) {
      case AnimatorParameterType::Float:
        s.number = p.defaultValue;
        break;
      case AnimatorParameterType::Int:
        // The default is held as a float whatever the type; lround takes halves away from zero, so
        // 2.5 gives 3 and -2.5 gives -3.
        s.integer = static_cast<int>(std::lround(p.defaultValue));
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        s.flag = p.defaultValue != 0.0f;
        break;
    }
    slots_.push_back(std::move(s));
  }
  return errors;
}

// The pointer leads into slots_, so it must not be kept across a Reset. A trigger passes for a
// bool only when the caller asks for it, as SetBool and GetBool do; a Bool never passes for a
// trigger.
const AnimatorParameters::Slot* AnimatorParameters::Find(std::string_view name,
                                                         AnimatorParameterType wanted,
                                                         bool triggerAsBool) const {
  const int i = IndexOf(name);
  if (i >= 0) {
    const Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.type == wanted || (triggerAsBool && wanted == AnimatorParameterType::Bool &&
                             s.type == AnimatorParameterType::Trigger)) {
      return &s;
    }
  }
  Refuse(name, wanted, i);
  return nullptr;
}

AnimatorParameters::Slot* AnimatorParameters::Find(std::string_view name,
                                                   AnimatorParameterType wanted,
                                                   bool triggerAsBool) {
  // as_const picks the const overload; without it this function would call itself forever. Casting
  // the const away is sound because this object is not const here.
  return const_cast<Slot*>(std::as_const(*this).Find(name, wanted, triggerAsBool));
}

void AnimatorParameters::Refuse(std::string_view name, AnimatorParameterType wanted,
                                int index) const {
  if (index < 0) {
    Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.");
    return;
  }
  Debug::LogWarning("Parameter '" + std::string(name) + "' is a " +
                    std::string(TypeName(slots_[static_cast<std::size_t>(index)].type)) +
                    " parameter, not a " + std::string(TypeName(wanted)) + " one.");
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
  if (Slot* s = Find(name, AnimatorParameterType::Float)) {
    // NaN compares unequal even to itself, so setting NaN counts as a change each time, while 0.0
    // and -0.0 count as the same value.
    if (!(s->number == value)) ++changes_;
    s->number = value;
    // A later damped call then starts from rest. Velocity is not part of the change count, as no
    // condition reads it.
    s->velocity = 0.0f;
  }
}

void AnimatorParameters::SetFloat(std::string_view name, float value, float dampTime,
                                  float deltaTime) {
  Slot* s = Find(name, AnimatorParameterType::Float);
  if (s == nullptr) return;
  const float before = s->number;
  // Written as a negation so that a NaN damp time, like zero or a negative one, sets the value at
  // once.
  if (!(dampTime > 0.0f)) {
    s->number = value;
    s->velocity = 0.0f;
  } else {
    s->number = Mathf::SmoothDamp(s->number, value, s->velocity, dampTime, deltaTime);
  }
  // Compared with the value before the step, not with the target: the number can move on each call
  // although the target stays the same. Once a step leaves it where it was, counting stops.
  if (!(s->number == before)) ++changes_;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Float);
  return s != nullptr ? s->number : 0.0f;
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
  if (Slot* s = Find(name, AnimatorParameterType::Int)) Change(s->integer, value);
}

int AnimatorParameters::GetInteger(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Int);
  return s != nullptr ? s->integer : 0;
}

bool AnimatorParameters::SetBool(std::string_view name, bool value) {
  Slot* s = Find(name, AnimatorParameterType::Bool, true);
  if (s == nullptr) return false;
  Change(s->flag, value);
  // Tells that the parameter exists, not that its value changed.
  return true;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Bool, true);
  return s != nullptr && s->flag;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
  // Setting a trigger that is already raised changes nothing, so two sets before it is consumed
  // act as one.
  if (Slot* s = Find(name, AnimatorParameterType::Trigger)) Change(s->flag, true);
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
  if (Slot* s = Find(name, AnimatorParameterType::Trigger)) Change(s->flag, false);
}

int AnimatorParameters::IndexOf(std::string_view name) const {
  // Slots keep the declaration order without the refused duplicates: declaring A, A, B puts B at
  // index 1.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (SameName(slots_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> AnimatorParameters::CheckCondition(int index,
                                                              AnimatorConditionMode mode) const {
  // A -1 from IndexOf becomes a huge index here and at() throws, so the caller must sort out
  // unknown names first.
  const AnimatorParameterType t = slots_.at(static_cast<std::size_t>(index)).type;
  bool fits = false;
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      fits = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
      break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      fits = t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
      break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      fits = t == AnimatorParameterType::Int;
      break;
  }
  if (fits) return std::nullopt;
  return "condition " +
         std::string(EnumNames<AnimatorConditionMode>::names[static_cast<std::size_t>(mode)]) +
         " cannot test " + std::string(TypeName(t)) + " parameter '" +
         slots_[static_cast<std::size_t>(index)].name + "'";
}

// Reads the field that `mode` calls for without testing the type, so CheckCondition must have
// accepted the pair. If on a Float, for example, would read a flag that is never set and stay
// false. Reading a trigger here does not consume it.
bool AnimatorParameters::Holds(int index, AnimatorConditionMode mode, float threshold) const {
  const Slot& s = slots_.at(static_cast<std::size_t>(index));
  const bool isInt = s.type == AnimatorParameterType::Int;
  switch (mode) {
    case AnimatorConditionMode::If:
      return s.flag;
    case AnimatorConditionMode::IfNot:
      return !s.flag;
    case AnimatorConditionMode::Greater:
      // The comparison is strict and an Int is compared as a float: with threshold 2.5, 3 is
      // greater and 2 is not; a value equal to the threshold is neither greater nor less.
      return isInt ? static_cast<float>(s.integer) > threshold : s.number > threshold;
    case AnimatorConditionMode::Less:
      return isInt ? static_cast<float>(s.integer) < threshold : s.number < threshold;
    case AnimatorConditionMode::Equals:
      // The threshold is stored as a float, so it is rounded to the nearest integer first: 1.6
      // matches 2.
      return s.integer == static_cast<int>(std::lround(threshold));
    case AnimatorConditionMode::NotEqual:
      return s.integer != static_cast<int>(std::lround(threshold));
  }
  return false;
}

bool AnimatorParameters::IsTrigger(int index) const {
  return slots_.at(static_cast<std::size_t>(index)).type == AnimatorParameterType::Trigger;
}

void AnimatorParameters::ConsumeTrigger(int index) {
  Slot& s = slots_.at(static_cast<std::size_t>(index));
  // Other types are left alone, so a Bool tested by a transition keeps its value. Lowering a
  // raised trigger counts as a change, which makes Animator::Advance leave its short path.
  if (s.type == AnimatorParameterType::Trigger) Change(s.flag, false);
}

}  // namespace engine
