#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/json_reader.h"

namespace platform {

// One outside service's section of a World: its own keys, read over its defaults, copied and
// compared with the World. A vendor's folder registers its section (WorldSectionRegistration);
// the World holds one of every registered section and reads each under its key.
class WorldSection {
 public:
  virtual ~WorldSection() = default;
  virtual std::unique_ptr<WorldSection> Clone() const = 0;
  virtual bool Equals(const WorldSection& other) const = 0;
  virtual void Read(const JsonReader& reader, const JsonReader::Json& section,
                    const std::string& place) = 0;
};

template <class T>
class WorldSectionOf final : public WorldSection {
 public:
  std::unique_ptr<WorldSection> Clone() const override {
    return std::make_unique<WorldSectionOf>(*this);
  }
  bool Equals(const WorldSection& other) const override {
    return value == static_cast<const WorldSectionOf&>(other).value;
  }
  void Read(const JsonReader& reader, const JsonReader::Json& section,
            const std::string& place) override {
    value.Read(reader, section, place);
  }

  T value;
};

// Where the World holds the section of type T: set when the registered sections are first
// listed, npos while T is not registered.
template <class T>
struct WorldSectionSlot {
  static inline std::size_t index = std::numeric_limits<std::size_t>::max();
};

// A registered section: its key in a World file and its rank (sections are read, and listed in
// the unknown-key error, by rising rank).
struct WorldSectionKind {
  std::string_view key;
  int rank = 0;
  std::unique_ptr<WorldSection> (*make)() = nullptr;
  std::size_t* index = nullptr;
};

// Adds a section kind; only during static initialization. A key or rank taken twice is an
// error raised when the sections are first listed.
void RegisterWorldSection(WorldSectionKind kind);
// Every registered section kind by rising rank.
const std::vector<WorldSectionKind>& WorldSectionKinds();
// Sorts `kinds` by rising rank; std::logic_error naming both when two share a key or a rank.
void OrderWorldSectionKinds(std::vector<WorldSectionKind>& kinds);

// Registers T (a struct with `void Read(const JsonReader&, const JsonReader::Json&, const
// std::string&)` and a defaulted ==) as the World section under `key`. One static object in the
// vendor's folder: `const WorldSectionRegistration<ConsentWorld> kSection("consent", 10);`.
template <class T>
struct WorldSectionRegistration {
  WorldSectionRegistration(std::string_view key, int rank) {
    RegisterWorldSection({key, rank,
                          [] { return std::unique_ptr<WorldSection>(new WorldSectionOf<T>()); },
                          &WorldSectionSlot<T>::index});
  }
};

// One of every registered section, in rank order, each at its defaults until read over.
class WorldSections {
 public:
  WorldSections();
  WorldSections(const WorldSections& other);
  WorldSections& operator=(const WorldSections& other);
  WorldSections(WorldSections&&) noexcept = default;
  WorldSections& operator=(WorldSections&&) noexcept = default;
  ~WorldSections() = default;

  bool operator==(const WorldSections& other) const;

  template <class T>
  const T& Get() const {
    return static_cast<const WorldSectionOf<T>&>(At(WorldSectionSlot<T>::index)).value;
  }
  template <class T>
  T& Get() {
    return static_cast<WorldSectionOf<T>&>(At(WorldSectionSlot<T>::index)).value;
  }

  // The section of the kind at `index` of WorldSectionKinds().
  WorldSection& at(std::size_t index) { return At(index); }

 private:
  const WorldSection& At(std::size_t index) const;
  WorldSection& At(std::size_t index) {
    return const_cast<WorldSection&>(std::as_const(*this).At(index));
  }

  std::vector<std::unique_ptr<WorldSection>> sections_;
};

}  // namespace platform
