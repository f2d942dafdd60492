#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"

namespace engine {

// A bool parameter of an animator whose value a component knows, so that it neither sets it to
// the value it holds nor reads it again: kept for that animator while its parameter count
// (Animator::parameterChanges) stands, since any change of a parameter value, a rebuild included,
// moves the count. A missing parameter is never known: it warns on every set or read, as the
// animator does. In a checking build a known answer is read again and a wrong one aborts.
class KnownBool {
 public:
  // Sets `name` to `value` unless it is known to hold it.
  void Set(Animator& a, std::string_view name, bool value,
           [[maybe_unused]] Kept<bool, Changes::Own>::Site site =
               Kept<bool, Changes::Own>::Site::current()) {
    if (const bool* known = known_.Peek(a.parameterChanges(), a.handleId());
        known != nullptr && *known == value) {
      if constexpr (kKeptCheck) Verify(a, name, value, site);
      return;
    }
    const bool found = a.TrySetBool(name, value);
    known_.Keep(a.parameterChanges(), found ? a.handleId() : HandleId{}, value);
  }
  // Whether `name` reads true; a true answer is known until the count moves (a false one is read
  // again each time, as a missing parameter reads false and warns).
  bool IsTrue(Animator& a, std::string_view name,
              [[maybe_unused]] Kept<bool, Changes::Own>::Site site =
                  Kept<bool, Changes::Own>::Site::current()) {
    if (const bool* known = known_.Peek(a.parameterChanges(), a.handleId());
        known != nullptr && *known) {
      if constexpr (kKeptCheck) Verify(a, name, true, site);
      return true;
    }
    const bool value = a.GetBool(name);
    known_.Keep(a.parameterChanges(), value ? a.handleId() : HandleId{}, true);
    return value;
  }
  void Forget() { known_.Forget(); }

 private:
  template <class Site>
  static void Verify(Animator& a, std::string_view name, bool value, const Site& site) {
    if (a.GetBool(name) != value) kept_detail::Stale(site, Changes::Own);
  }

  KeptFor<HandleId, bool, Changes::Own> known_;
};

}  // namespace engine
