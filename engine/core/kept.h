#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

// The change counters a kept value can depend on (docs/engine.md lists what moves each). Every
// counter only ever counts up, so the sum of the ones a value depends on moves exactly when one
// of them moved: a kept value compares one number per read, however many it depends on.
enum class Changes : uint32_t {
  None = 0,
  Structure = 1u << 0,  // Engine::structureVersion
  Activity = 1u << 1,   // Engine::activityVersion
  Naming = 1u << 2,     // Engine::namingVersion
  // A counter of the keeper's own (a system's list of members, an input table's names), given
  // with each read; it must also only count up.
  Own = 1u << 3,
};

constexpr Changes operator|(Changes a, Changes b) {
  return static_cast<Changes>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(Changes mask, Changes c) {
  return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(c)) != 0;
}

// Whether kept values check themselves: on in the debug and sanitizer builds, where CMake
// defines ONSLAUGHT_KEPT_CHECK for every file, and off in release, where a read is a compare.
#if defined(ONSLAUGHT_KEPT_CHECK)
inline constexpr bool kKeptCheck = true;
#else
inline constexpr bool kKeptCheck = false;
#endif

namespace kept_detail {

// Where a read of a kept value is written, for a checking build's message; nothing otherwise.
struct NoSite {
  static consteval NoSite current() { return {}; }
};

[[noreturn]] inline void Stale(const std::source_location& site, Changes mask) {
  std::string counters;
  for (const auto& [c, name] :
       {std::pair{Changes::Structure, "structure"}, std::pair{Changes::Activity, "activity"},
        std::pair{Changes::Naming, "naming"}, std::pair{Changes::Own, "own"}}) {
    if (!Has(mask, c)) continue;
    if (!counters.empty()) counters += ", ";
    counters += name;
  }
  std::fprintf(stderr,
               "kept value read at %s:%u (%s) is stale: its lookup now finds something else, "
               "yet none of the counters it keys on moved (%s)\n",
               site.file_name(), static_cast<unsigned>(site.line()), site.function_name(),
               counters.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kept_detail

// A looked-up value (a component's handle, a child, a path, a list) kept with the change counters
// it depends on, `Mask`: a read gives the kept value while none of them moved and looks again
// once one did. The lookup is given with each read, as a callable that returns the value (or,
// taking a T&, fills it in place, reusing its storage).
//
// In a checking build (`Check`, kKeptCheck by default) every read that would give the kept
// value also looks afresh and aborts, naming the place of the read, when the answers differ
// (by `Same`, called as Same{}(fresh, kept)): a lookup that depends on a change its mask leaves
// out fails wherever it is read.
//
// A copy starts empty, so a cloned component looks again from its own object.
template <class T, Changes Mask, bool Check = kKeptCheck, class Same = std::equal_to<T>>
class Kept {
  static_assert(Mask != Changes::None, "a kept value depends on at least one counter");

 public:
  // The place of a read, taken by default where the read is written; a wrapper that reads for
  // its caller passes its caller's on.
  using Site = std::conditional_t<Check, std::source_location, kept_detail::NoSite>;

  Kept() = default;
  Kept(const Kept&) {}
  Kept& operator=(const Kept&) {
    Forget();
    return *this;
  }

  // The sum of the engine counters in Mask, plus `own` when Mask has Own. Never 0 with an
  // engine counter in Mask (they count from 1).
  static uint64_t Stamp(const Engine& engine, uint64_t own = 0) {
    uint64_t stamp = 0;
    if constexpr (Has(Mask, Changes::Structure)) stamp += engine.structureVersion();
    if constexpr (Has(Mask, Changes::Activity)) stamp += engine.activityVersion();
    if constexpr (Has(Mask, Changes::Naming)) stamp += engine.namingVersion();
    if constexpr (Has(Mask, Changes::Own)) stamp += own;
    return stamp;
  }

  // The value, looked up again when a counter in Mask moved since it was kept.
  template <class Find>
  T& Get(const Engine& engine, Find&& find, [[maybe_unused]] Site site = Site::current()) {
    static_assert(!Has(Mask, Changes::Own), "give the own counter: Get(engine, own, find)");
    return At(Stamp(engine), std::forward<Find>(find), site);
  }
  template <class Find>
  T& Get(const Engine& engine, uint64_t own, Find&& find,
         [[maybe_unused]] Site site = Site::current()) {
    static_assert(Has(Mask, Changes::Own), "this kept value has no own counter");
    return At(Stamp(engine, own), std::forward<Find>(find), site);
  }
  // The same with the stamp already taken (by Stamp, or with Mask only Own, the own counter),
  // for loops that read many kept values at one stamp. A stamp of 0 never looks.
  template <class Find>
  T& At(uint64_t stamp, Find&& find, [[maybe_unused]] Site site = Site::current()) {
    if (stamp != stamp_) {
      Look(value_, find);
      stamp_ = stamp;
    } else if constexpr (Check) {
      T fresh{};
      Look(fresh, find);
      if (!Same{}(fresh, value_)) kept_detail::Stale(site, Mask);
    }
    return value_;
  }

  // Drops the kept value: the next read looks.
  void Forget() {
    value_ = T{};
    stamp_ = 0;
  }
  // Makes the next read look, while kept() still gives the value kept until then.
  void Expire() { stamp_ = 0; }
  // Keeps `value` at `stamp` without looking: what the keeper's own write made so. A stamp of 0
  // keeps nothing.
  void Keep(uint64_t stamp, T value) {
    value_ = std::move(value);
    stamp_ = stamp;
  }
  // The kept value while `stamp` stands, else null; never looks (a checking reader that peeks
  // checks the answer itself).
  const T* Peek(uint64_t stamp) const { return stamp != 0 && stamp == stamp_ ? &value_ : nullptr; }
  // The value as kept, without looking (empty before the first read).
  const T& kept() const { return value_; }

 private:
  template <class Find>
  static void Look(T& into, Find& find) {
    if constexpr (std::is_invocable_v<Find&, T&>) {
      find(into);
    } else {
      into = T(find());
    }
  }

  T value_{};
  uint64_t stamp_ = 0;  // 0: nothing kept
};

// A kept value that is also asked of something (an object's handle id, a component's): kept
// while the same key is asked and no counter in Mask moved, looked again when either changed. A
// null (default) key is never kept. The checking build's self-check is the kept value's own.
template <class K, class T, Changes Mask, bool Check = kKeptCheck, class Same = std::equal_to<T>>
class KeptFor {
  using Value = Kept<T, Mask, Check, Same>;

 public:
  using Site = typename Value::Site;

  KeptFor() = default;
  KeptFor(const KeptFor&) {}
  KeptFor& operator=(const KeptFor&) {
    Forget();
    return *this;
  }

  // The value asked of `key`, looked up again when the key or a counter in Mask moved.
  template <class Find>
  T& Get(const Engine& engine, const K& key, Find&& find,
         [[maybe_unused]] Site site = Site::current()) {
    return At(Value::Stamp(engine), key, std::forward<Find>(find), site);
  }
  template <class Find>
  T& Get(const Engine& engine, uint64_t own, const K& key, Find&& find,
         [[maybe_unused]] Site site = Site::current()) {
    return At(Value::Stamp(engine, own), key, std::forward<Find>(find), site);
  }
  template <class Find>
  T& At(uint64_t stamp, const K& key, Find&& find, [[maybe_unused]] Site site = Site::current()) {
    if (!(key == key_) || key == K{}) {
      value_.Forget();
      key_ = key;
    }
    return value_.At(stamp, std::forward<Find>(find), site);
  }

  // Drops the kept value and its key: the next read looks.
  void Forget() {
    value_.Forget();
    key_ = K{};
  }
  // Makes the next read look, while kept() still gives the value kept until then.
  void Expire() { value_.Expire(); }
  // Keeps `value` for `key` at `stamp` without looking; a null key keeps nothing.
  void Keep(uint64_t stamp, const K& key, T value) {
    key_ = key;
    value_.Keep(key == K{} ? 0 : stamp, std::move(value));
  }
  // The value kept for `key` while `stamp` stands, else null; never looks.
  const T* Peek(uint64_t stamp, const K& key) const {
    return key == key_ && !(key == K{}) ? value_.Peek(stamp) : nullptr;
  }
  const T& kept() const { return value_.kept(); }
  const K& key() const { return key_; }

 private:
  Value value_;
  K key_{};
};

}  // namespace engine
