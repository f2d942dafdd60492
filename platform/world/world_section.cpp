/*
 * Keeps the list of section kinds and the per-World set of sections made from it. Kinds are
 * registered first; the first request for the list sorts it, gives each kind its index and closes
 * registration. From then on the order is fixed, so an index finds the same kind in every World,
 * and copying and comparing can go position by position.
 */
#include "platform/world/world_section.h"

#include <algorithm>
#include <string>

#include "engine/core/stable_sort.h"

namespace platform {

namespace {

struct Registry {
  std::vector<WorldSectionKind> kinds;
  bool listed = false;
};

// A function-local static exists from its first use, so sections can register from static
// initialisers of other source files, whose order is not fixed.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

// A late kind is refused because Worlds may already exist without it, and sorting it in could
// shift the indexes already handed out.
void RegisterWorldSection(WorldSectionKind kind) {
  Registry& r = TheRegistry();
  if (r.listed) {
    throw std::logic_error("World section \"" + std::string(kind.key) +
                           "\" registered after the sections were listed");
  }
  r.kinds.push_back(kind);
}

void OrderWorldSectionKinds(std::vector<WorldSectionKind>& kinds) {
  engine::StableSort(kinds, [](const auto& a, const auto& b) { return a.rank < b.rank; });
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Compares each kind with all before it, not just its neighbour, since two kinds with the same
    // key may have ranks far apart. Equal ranks are refused because their order would then depend
    // on the order of registration.
    for (std::size_t k = 0; k < i; ++k) {
      const bool key = kinds[k].key == kinds[i].key;
      if (key || kinds[k].rank == kinds[i].rank) {
        throw std::logic_error("World sections \"" + std::string(kinds[k].key) + "\" and \"" +
                               std::string(kinds[i].key) + "\" share " +
                               (key ? "their key" : "rank " + std::to_string(kinds[i].rank)));
      }
    }
  }
}

const std::vector<WorldSectionKind>& WorldSectionKinds() {
  Registry& r = TheRegistry();
  if (!r.listed) {
    OrderWorldSectionKinds(r.kinds);
    for (std::size_t i = 0; i < r.kinds.size(); ++i) *r.kinds[i].index = i;
    // Set last: if the ordering throws, the list stays open and the next call checks it again.
    r.listed = true;
  }
  return r.kinds;
}

WorldSections::WorldSections() {
  const auto& kinds = WorldSectionKinds();
  sections_.reserve(kinds.size());
  for (const WorldSectionKind& k : kinds) sections_.push_back(k.make());
}

WorldSections::WorldSections(const WorldSections& other) {
  sections_.reserve(other.sections_.size());
  for (const auto& s : other.sections_) sections_.push_back(s->Clone());
}

// The copy is finished before anything is replaced, so a Clone that throws leaves this object
// unchanged. The inner assignment takes a temporary and relies on move assignment.
WorldSections& WorldSections::operator=(const WorldSections& other) {
  if (this != &other) *this = WorldSections(other);
  return *this;
}

bool WorldSections::operator==(const WorldSections& other) const {
  return std::equal(sections_.begin(), sections_.end(), other.sections_.begin(),
                    other.sections_.end(),
                    [](const auto& a, const auto& b) { return a->Equals(*b); });
}

const WorldSection& WorldSections::At(std::size_t index) const {
  if (index >= sections_.size()) {
    throw std::logic_error(
        "asked a World for a section that is not registered (link its vendor's folder)");
  }
  return *sections_[index];
}

}  // namespace platform
