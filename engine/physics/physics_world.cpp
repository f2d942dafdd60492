#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numeric>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/stable_sort.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is not between 0 and 31");
  }
}

void CallTriggerStep(Component& c, void (Component::*step)(Collider&), const char* name,
                     Collider& other) {
  try {
    (c.*step)(other);
  } catch (const std::exception& ex) {
    c.engine().log().Write(LogLevel::Error, std::string(ex.what()) + " (in " +
                                                std::string(c.typeName()) + "." + name + " on " +
                                                c.gameObject().Path() + ")");
  }
}

// How far along the ray MayHit looks for a test that goes up to maxDistance.
float Reach(float maxDistance) {
  return maxDistance * 1.001f + 1e-3f;
}

// Whether a ray with a unit direction can meet the box from lo to hi within `reach`
// (Reach(maxDistance)): a cheap test that clears colliders far from the ray before the exact
// one. The box is the collider's, widened a little so that rounding never clears a collider
// the exact test would hit (Collider::WorldCache::queryMin and queryMax). Inline: it runs for
// nearly every collider of every line test.
[[gnu::always_inline]] inline bool MayHit(const Vector3& lo, const Vector3& hi, const Ray& ray,
                                          float reach) {
  float near = 0.0f;
  float far = reach;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i];
    const float d = ray.direction[i];
    if (d == 0.0f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o) / d;
    float b = (hi[i] - o) / d;
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return false;
  }
  return true;
}

// The box around the part of a ray MayHit looks at (up to `reach`), widened by far more than
// the rounding in MayHit's sums: a collider's box wholly beyond it on some axis is one MayHit
// clears, so the cheaper test against this box can clear it first. Along an axis the ray does
// not move in, the box is the origin itself, which is MayHit's own test there.
struct ReachBox {
  Vector3 lo{0.0f};
  Vector3 hi{0.0f};

  ReachBox(const Ray& ray, float reach) {
    for (int i = 0; i < 3; ++i) {
      const float o = ray.origin[i];
      const float d = ray.direction[i];
      if (d == 0.0f) {
        lo[i] = o;
        hi[i] = o;
        continue;
      }
      const float along = d * reach;
      const float end = o + along;
      const float margin = 1e-3f + 1e-4f * (std::fabs(o) + std::fabs(along));
      lo[i] = std::min(o, end) - margin;
      hi[i] = std::max(o, end) + margin;
    }
  }

  // Whether the box from lo to hi lies wholly beyond this one on some axis. Both of its ends
  // must be beyond: an end that is not a number clears nothing.
  [[gnu::always_inline]] bool Clears(const Vector3& boxLo, const Vector3& boxHi) const {
    for (int i = 0; i < 3; ++i) {
      if ((boxLo[i] > hi[i] && boxHi[i] > hi[i]) || (boxHi[i] < lo[i] && boxLo[i] < lo[i])) {
        return true;
      }
    }
    return false;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

PhysicsWorld::~PhysicsWorld() {
  // Members that outlive the world (owned by a state made before it) must not leave it later.
  for (const ColliderEntry& e : colliders_) e.collider->joinOrder_ = 0;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Join(Collider& collider) {
  if (collider.joinOrder_ != 0) return;
  collider.joinOrder_ = nextOrder_++;
  colliders_.push_back(ColliderEntry{&collider, collider.joinOrder_});
  items_.push_back(SweepItem{});
  items_.back().order = collider.joinOrder_;
  membershipChanged_ = true;
}

void PhysicsWorld::Leave(Collider& collider) {
  const uint64_t order = std::exchange(collider.joinOrder_, 0);
  if (order == 0) return;
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), order,
                             [](const ColliderEntry& e, uint64_t o) { return e.order < o; });
  if (it != colliders_.end() && it->order == order) {
    items_.erase(items_.begin() + (it - colliders_.begin()));
    colliders_.erase(it);
  }
  DropPairsOf(order);
}

void PhysicsWorld::Join(Rigidbody& body) {
  if (body.joinOrder_ != 0) return;
  body.joinOrder_ = nextOrder_++;
  bodies_.push_back(BodyEntry{Handle<Rigidbody>(body), body.joinOrder_});
}

void PhysicsWorld::Leave(Rigidbody& body) {
  const uint64_t order = std::exchange(body.joinOrder_, 0);
  if (order == 0) return;
  std::erase_if(bodies_, [&](const BodyEntry& e) { return e.order == order; });
}

void PhysicsWorld::DropPairsOf(uint64_t order) {
  std::erase_if(
      pairs_, [&](const auto& kv) { return kv.first.first == order || kv.first.second == order; });
  membershipChanged_ = true;
}

bool PhysicsWorld::StillIn(const Collider* c, uint64_t order) const {
  return c != nullptr && c->joinOrder_ == order;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(float deltaTime) {
  MoveBodies(deltaTime);
  UpdateTriggers();
}

void PhysicsWorld::Step() {
  Step(Engine::Current().time().deltaTime);
}

void PhysicsWorld::MoveBodies(float deltaTime) {
  // Moving runs no game code, so the list cannot change under the walk, which also drops the
  // entries of bodies that are gone.
  auto kept = bodies_.begin();
  for (auto it = bodies_.begin(); it != bodies_.end(); ++it) {
    Rigidbody* body = it->body.Get();
    if (body == nullptr) continue;
    if (kept != it) *kept = *it;
    ++kept;
    if (body->joinOrder_ != it->order) continue;
    if (body->velocity == Vector3(0.0f)) continue;
    Transform& t = body->transform();
    t.SetPosition(t.position() + body->velocity * deltaTime);
  }
  bodies_.erase(kept, bodies_.end());
}

// Inline: it runs for every collider with a trigger or a body in every step, and most of them
// stand still.
[[gnu::always_inline]] inline void PhysicsWorld::Write(std::size_t i, const Collider* c,
                                                       bool trigger, HandleId body,
                                                       Refreshed& out) {
  const SweepItem& item = items_[i];
  const Collider::WorldCache& world = c->CurrentWorld();
  const int layer = c->gameObject().layer();
  if (item.valid && item.builds == world.builds && item.layer == layer && item.trigger == trigger &&
      item.body == body) [[likely]] {
    return;
  }
  Rewrite(i, layer, trigger, body, out);
}

void PhysicsWorld::Rewrite(std::size_t i, int layer, bool trigger, HandleId body, Refreshed& out) {
  SweepItem& item = items_[i];
  const Collider::WorldCache& world = colliders_[i].collider->CurrentWorld();  // built just now
  const float minX = world.box.min().x;
  if (!item.valid || item.minX != minX) {
    out.xMoved = out.xMoved < 2 ? out.xMoved + 1 : 2;
    out.lastXMoved = static_cast<uint32_t>(i);
  }
  if (!item.valid || item.body.IsNull() != body.IsNull()) out.bodiesMoved = true;
  if (item.valid && Unordered(item)) --unorderedItems_;
  item.shape = &world.shape;
  item.box = world.box;
  item.minX = minX;
  item.maxX = world.box.max().x;
  item.layer = layer;
  item.trigger = trigger;
  item.builds = world.builds;
  item.body = body;
  item.valid = true;
  if (Unordered(item)) ++unorderedItems_;
  if (!item.changed) changed_.push_back(static_cast<uint32_t>(i));
  item.changed = true;
}

void PhysicsWorld::WriteAll(uint64_t structure, Refreshed& out) {
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Collider* c = colliders_[i].collider;
    Write(i, c, c->isTrigger, c->attachedRigidbodyId(structure), out);
  }
}

// Inline: it is most of every step while plain colliders idle.
[[gnu::always_inline]] inline bool PhysicsWorld::RefreshKept(uint64_t structure, Refreshed& out) {
  // With the same members and the same structure, every collider has the body it had, so a
  // plain one stays plain while its trigger flag is off. The flags are gathered four at a time
  // without a branch each: most steps find none set.
  if (membershipChanged_ || keptStructure_ != structure) return false;
  const std::size_t plainCount = plain_.size();
  const Collider* const* plain = plain_.data();
  bool anyTrigger = false;
  std::size_t k = 0;
  for (; k + 4 <= plainCount; k += 4) {
    anyTrigger |= plain[k]->isTrigger | plain[k + 1]->isTrigger | plain[k + 2]->isTrigger |
                  plain[k + 3]->isTrigger;
  }
  for (; k < plainCount; ++k) anyTrigger |= plain[k]->isTrigger;
  if (anyTrigger) return false;
  std::size_t both = 0;
  for (const Live& live : live_) {
    const bool trigger = live.collider->isTrigger;
    // It became plain: the full walk takes it from here (what was written holds).
    if (!trigger && live.body.IsNull()) return false;
    if (trigger && !live.body.IsNull()) ++both;
    Write(live.index, live.collider, trigger, live.body, out);
  }
  bothCount_ = both;
  if (!plain_.empty() && (both != 0 || unorderedItems_ != 0)) WriteAll(structure, out);
  return true;
}

PhysicsWorld::Refreshed PhysicsWorld::RefreshItems() {
  // No game code runs until the calls go out, so the solids can be read in place.
  Refreshed out;
  changed_.clear();
  if (colliders_.empty()) return out;
  // Every member is of this world's engine, whose structure nothing here changes.
  const uint64_t structure = colliders_.front().collider->gameObject().engine().structureVersion();
  // A plain collider (neither a trigger nor on a body) pairs only with one that is both. While
  // none is, plain colliders need no solid: their items keep what they had (only that they are
  // plain), to be written again in full once a collider is both. Not while some item has no
  // order by x, where the order depends on every item's place.
  const bool plainIdle = bothCount_ == 0 && unorderedItems_ == 0;
  // While plain colliders idle, the lists of plain and other colliders from the last full walk
  // spare reading the plain ones beyond their trigger flags.
  if (plainIdle && RefreshKept(structure, out)) return out;
  plain_.clear();
  live_.clear();
  keptStructure_ = structure;
  std::size_t both = 0;
  bool idled = false;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Collider* c = colliders_[i].collider;
    const bool trigger = c->isTrigger;
    const HandleId body = c->attachedRigidbodyId(structure);
    if (trigger && !body.IsNull()) ++both;
    if (trigger || !body.IsNull()) {
      live_.push_back(Live{c, static_cast<uint32_t>(i), body});
    } else {
      plain_.push_back(c);
    }
    if (!plainIdle || trigger || !body.IsNull()) {
      Write(i, c, trigger, body, out);
      continue;
    }
    idled = true;
    SweepItem& item = items_[i];
    if (item.trigger || !item.body.IsNull()) {  // it just became plain: its pairs go
      if (!item.body.IsNull()) out.bodiesMoved = true;
      item.trigger = false;
      item.body = HandleId{};
      if (!item.changed) changed_.push_back(static_cast<uint32_t>(i));
      item.changed = true;
    }
  }
  bothCount_ = both;
  if (idled && (both != 0 || unorderedItems_ != 0)) WriteAll(structure, out);
  return out;
}

void PhysicsWorld::SortItems(bool reset, const Refreshed& refreshed) {
  // The order by x is kept from the last step, where most colliders stand where they stood, so
  // sorting it again is nearly free, and needless when no lower x moved.
  bool orderChanged = reset;
  if (reset) {
    byX_.resize(items_.size());
    std::iota(byX_.begin(), byX_.end(), uint32_t{0});
  }
  const auto before = [&](uint32_t a, uint32_t b) {
    const float ax = items_[a].minX;
    const float bx = items_[b].minX;
    return ax != bx ? ax < bx : items_[a].order < items_[b].order;
  };
  if (!reset && refreshed.xMoved == 1 && unorderedItems_ == 0) {
    // One item moved among items in order: where it goes is where sorting them all puts it.
    const uint32_t moving = refreshed.lastXMoved;
    std::size_t j = posInX_[moving];
    const std::size_t from = j;
    for (; j > 0 && before(moving, byX_[j - 1]); --j) byX_[j] = byX_[j - 1];
    for (; j + 1 < byX_.size() && before(byX_[j + 1], moving); ++j) byX_[j] = byX_[j + 1];
    byX_[j] = moving;
    orderChanged = j != from;
  } else if (reset || refreshed.xMoved != 0) {
    for (std::size_t i = 1; i < byX_.size(); ++i) {
      const uint32_t moving = byX_[i];
      std::size_t j = i;
      for (; j > 0 && before(moving, byX_[j - 1]); --j) byX_[j] = byX_[j - 1];
      byX_[j] = moving;
      if (j != i) orderChanged = true;
    }
  }
  if (orderChanged) {
    posInX_.resize(byX_.size());
    for (std::size_t k = 0; k < byX_.size(); ++k) posInX_[byX_[k]] = static_cast<uint32_t>(k);
  }
  if (!orderChanged && !refreshed.bodiesMoved) return;
  // A pair needs a body on one side, and most colliders have none (buildings, zones): one
  // without a body looks only at the colliders with one that come after it along x.
  // nextBody_[k]: the first entry of bodiesByX_ at or after position k of byX_.
  bodiesByX_.clear();
  nextBody_.resize(byX_.size() + 1);
  for (std::size_t k = 0; k < byX_.size(); ++k) {
    nextBody_[k] = static_cast<uint32_t>(bodiesByX_.size());
    if (!items_[byX_[k]].body.IsNull()) bodiesByX_.push_back(static_cast<uint32_t>(k));
  }
  nextBody_[byX_.size()] = static_cast<uint32_t>(bodiesByX_.size());
}

// Inline: the sweeps call it for every pair of boxes that meet along x.
[[gnu::always_inline]] inline void PhysicsWorld::TestPair(std::size_t i, std::size_t j) {
  const SweepItem& a = items_[byX_[i]];
  const SweepItem& b = items_[byX_[j]];
  if (!a.trigger && !b.trigger) return;
  if (a.body == b.body) return;  // parts of one body
  if (LayerOk(a.layer) && LayerOk(b.layer) && ((ignore_[a.layer] >> b.layer) & 1u)) return;
  if (!a.box.Intersects(b.box) || !Shape::Overlap(*a.shape, *b.shape)) return;
  const bool aFirst = a.order < b.order;
  touching_.push_back({aFirst ? PairKey{a.order, b.order} : PairKey{b.order, a.order},
                       aFirst ? std::pair{byX_[i], byX_[j]} : std::pair{byX_[j], byX_[i]}});
}

void PhysicsWorld::SweepFrom(std::size_t i) {
  const SweepItem& a = items_[byX_[i]];
  const float maxX = a.maxX;
  if (!a.body.IsNull()) {
    for (std::size_t j = i + 1; j < byX_.size() && items_[byX_[j]].minX <= maxX; ++j) {
      TestPair(i, j);
    }
  } else {
    for (std::size_t b = nextBody_[i + 1]; b < bodiesByX_.size(); ++b) {
      const std::size_t j = bodiesByX_[b];
      if (items_[byX_[j]].minX > maxX) break;
      TestPair(i, j);
    }
  }
}

void PhysicsWorld::FindTouching(bool all) {
  // Sweep along x over the boxes, then the exact test. Position i tests position j > i when
  // j's lower x is within i's box and one of them has a body.
  if (all) {
    touching_.clear();
    for (std::size_t i = 0; i < byX_.size(); ++i) SweepFrom(i);
    for (SweepItem& item : items_) item.changed = false;
  } else {
    // A pair of unchanged items touches as it did; the pairs of a changed one are found again:
    // those after it as the sweep finds them, and those before it with an unchanged item (a
    // changed one finds the pair itself) under the sweep's rule.
    std::erase_if(touching_, [&](const auto& t) {
      return items_[t.second.first].changed || items_[t.second.second].changed;
    });
    for (const uint32_t index : changed_) {
      const std::size_t p = posInX_[index];
      SweepFrom(p);
      const SweepItem& a = items_[index];
      for (std::size_t k = 0; k < p; ++k) {
        const SweepItem& b = items_[byX_[k]];
        if (!(a.minX <= b.maxX) || b.changed || (a.body.IsNull() && b.body.IsNull())) continue;
        TestPair(k, p);
      }
    }
    for (const uint32_t index : changed_) items_[index].changed = false;
  }
  std::sort(touching_.begin(), touching_.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
}

void PhysicsWorld::UpdateTriggers() {
  const Refreshed refreshed = RefreshItems();
  const bool reset = membershipChanged_ || byX_.size() != items_.size();
  membershipChanged_ = false;
  if (reset) {
    unorderedItems_ = static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const SweepItem& item) { return Unordered(item); }));
  }
  // With no lower x moved and no body come or gone, the order and the list of bodies hold.
  if (reset || refreshed.xMoved != 0 || refreshed.bodiesMoved) SortItems(reset, refreshed);
  // Items without an order by x, or a new layer matrix, need the whole sweep; with nothing
  // changed, the pairs touching are those of the last step.
  const bool all = reset || layersChanged_ || unorderedItems_ != 0;
  layersChanged_ = false;
  if (all || !changed_.empty()) FindTouching(all);
  if (touching_.empty() && pairs_.empty()) return;  // no calls, and no pairs to keep

  // Trigger steps may step the physics again, so the calls of this step are a list of its own.
  std::vector<Call> calls;
  calls.swap(callPool_);
  calls.clear();
  nextPairs_.clear();
  auto old = pairs_.begin();
  for (const auto& [key, idx] : touching_) {
    while (old != pairs_.end() && old->first < key) {
      calls.push_back(Call{Contact::Exit, old->first, old->second});
      ++old;
    }
    const Pair pair{Handle<Collider>(colliders_[idx.first].collider),
                    Handle<Collider>(colliders_[idx.second].collider)};
    if (old != pairs_.end() && old->first == key) {
      calls.push_back(Call{Contact::Stay, key, pair});
      ++old;
    } else {
      calls.push_back(Call{Contact::Enter, key, pair});
    }
    nextPairs_.emplace_back(key, pair);
  }
  for (; old != pairs_.end(); ++old) calls.push_back(Call{Contact::Exit, old->first, old->second});
  pairs_.swap(nextPairs_);

  for (const Call& call : calls) Deliver(call.contact, call.key, call.pair);
  calls.clear();
  if (callPool_.capacity() < calls.capacity()) callPool_.swap(calls);
}

void PhysicsWorld::Deliver(Contact contact, const PairKey& key, const Pair& pair) {
  void (Component::*step)(Collider&) = nullptr;
  const char* name = nullptr;
  switch (contact) {
    case Contact::Enter:
      step = &Component::OnTriggerEnter;
      name = "OnTriggerEnter";
      break;
    case Contact::Stay:
      step = &Component::OnTriggerStay;
      name = "OnTriggerStay";
      break;
    case Contact::Exit:
      step = &Component::OnTriggerExit;
      name = "OnTriggerExit";
      break;
  }
  // One side's calls; false once either collider has left the world.
  auto side = [&](const Handle<Collider>& selfHandle, uint64_t selfOrder,
                  const Handle<Collider>& otherHandle, uint64_t otherOrder) {
    Collider* self = selfHandle.Get();
    if (!StillIn(self, selfOrder) || !StillIn(otherHandle.Get(), otherOrder)) return false;
    std::vector<Handle<Component>> targets;
    auto collect = [&](const GameObject& o) {
      for (Component* c : o.GetComponents<Component>()) {
        if (c->stepMask() & kStepTrigger) targets.emplace_back(c);
      }
    };
    const GameObject& own = self->gameObject();
    collect(own);
    if (const Rigidbody* rb = self->attachedRigidbody();
        rb != nullptr && &rb->gameObject() != &own) {
      collect(rb->gameObject());
    }
    for (const Handle<Component>& target : targets) {
      Collider* other = otherHandle.Get();
      if (!StillIn(selfHandle.Get(), selfOrder) || !StillIn(other, otherOrder)) return false;
      if (Component* c = target.Get()) CallTriggerStep(*c, step, name, *other);
    }
    return true;
  };
  if (side(pair.first, key.first, pair.second, key.second)) {
    side(pair.second, key.second, pair.first, key.first);
  }
}

// ---------------------------------------------------------------- layers

std::string PhysicsWorld::LayerToName(int layer) const {
  return LayerOk(layer) ? layerNames_[static_cast<std::size_t>(layer)] : std::string();
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (layerNames_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  CheckLayer(layer);
  layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  CheckLayer(layer1);
  CheckLayer(layer2);
  const uint32_t bit1 = 1u << layer1;
  const uint32_t bit2 = 1u << layer2;
  auto& row1 = ignore_[static_cast<std::size_t>(layer1)];
  auto& row2 = ignore_[static_cast<std::size_t>(layer2)];
  layersChanged_ = true;
  if (ignore) {
    row1 |= bit2;
    row2 |= bit1;
  } else {
    row1 &= ~bit2;
    row2 &= ~bit1;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  CheckLayer(layer1);
  CheckLayer(layer2);
  return ((ignore_[static_cast<std::size_t>(layer1)] >> layer2) & 1u) != 0;
}

// ---------------------------------------------------------------- queries

// Inline: it runs for every collider of every line test.
[[gnu::always_inline]] inline bool PhysicsWorld::Filter::Passes(const Collider& c) const {
  const int layer = c.gameObject().layer();
  if (layer < 0 || layer >= kLayerCount || ((layerMask >> layer) & 1u) == 0) return false;
  return triggers || !c.isTrigger;
}

PhysicsWorld::Filter PhysicsWorld::QueryFilter(int layerMask, QueryTriggerInteraction query) const {
  const bool triggers = query == QueryTriggerInteraction::Collide ||
                        (query == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  return Filter{static_cast<uint32_t>(layerMask), triggers};
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction query) {
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const Ray ray{origin, direction / len};
  const Filter filter = QueryFilter(layerMask, query);
  bool found = false;
  float best = maxDistance;
  float reach = Reach(best);
  const ReachBox around(ray, reach);  // the reach only shrinks, so the box holds throughout
  for (const ColliderEntry& e : colliders_) {
    Collider* c = e.collider;
    if (!filter.Passes(*c)) continue;
    const Collider::WorldCache& world = c->CurrentWorld();
    if (around.Clears(world.queryMin, world.queryMax)) continue;
    if (!MayHit(world.queryMin, world.queryMax, ray, reach)) continue;
    float t = 0.0f;
    Vector3 n(0.0f);
    if (!world.shape.Raycast(ray, best, t, n)) continue;
    if (found && !(t < best)) continue;  // equally near: the earlier collider stays
    found = true;
    best = t;
    reach = Reach(best);
    hit.point = ray.GetPoint(t);
    hit.normal = n;
    hit.distance = t;
    hit.collider = Handle<Collider>(c);
  }
  return found;
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                            int layerMask, QueryTriggerInteraction query) {
  const Vector3 d = end - start;
  return Raycast(start, d, hit, glm::length(d), layerMask, query);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction query) {
  std::vector<RaycastHit> hits;
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return hits;
  const Ray ray{origin, direction / len};
  const Filter filter = QueryFilter(layerMask, query);
  const float reach = Reach(maxDistance);
  const ReachBox around(ray, reach);
  for (const ColliderEntry& e : colliders_) {
    Collider* c = e.collider;
    if (!filter.Passes(*c)) continue;
    const Collider::WorldCache& world = c->CurrentWorld();
    if (around.Clears(world.queryMin, world.queryMax)) continue;
    if (!MayHit(world.queryMin, world.queryMax, ray, reach)) continue;
    RaycastHit h;
    if (!world.shape.Raycast(ray, maxDistance, h.distance, h.normal)) continue;
    h.point = ray.GetPoint(h.distance);
    h.collider = Handle<Collider>(c);
    hits.push_back(h);
  }
  StableSort(hits,
             [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask, QueryTriggerInteraction query) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f)) return out;
  const Shape ball = Shape::Sphere(center, radius);
  const Bounds ballBox = ball.bounds();
  const Filter filter = QueryFilter(layerMask, query);
  for (const ColliderEntry& e : colliders_) {
    Collider* c = e.collider;
    if (!filter.Passes(*c)) continue;
    const Shape s = c->WorldShape();
    if (s.bounds().Intersects(ballBox) && Shape::Overlap(ball, s)) out.push_back(c);
  }
  return out;
}

void PhysicsWorld::OnFramePoint(FramePoint, Engine& engine) {
  Step(engine.time().deltaTime);
}

}  // namespace engine
