#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/physics/bounds.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class Rigidbody;

// One engine's physics: every collider enabled on an effectively active object, in the order
// they joined, the moving bodies, the trigger pairs touching at the last step, the layer table
// and the layer collision matrix. Reach it with `Engine::Current().State<PhysicsWorld>()` or
// through the Physics facade.
//
// Trigger rules. A pair of colliders is tested when at least one is a trigger, at least one has
// an attached rigid body, they do not belong to the same rigid body, and their layers do not
// ignore each other. Solids that only touch overlap. A pair that starts overlapping gets
// OnTriggerEnter, then OnTriggerStay on each later step while it overlaps, then OnTriggerExit
// when it stops. Each call goes to every component overriding the trigger steps on the
// collider's object, then on its rigid body's object when that is another one, with the other
// side's collider as the argument; first the side that joined earlier, then the other. Pairs
// are handled in the order of their colliders' joining. A collider that leaves the world (its
// object deactivated or destroyed, or the collider disabled) drops its pairs silently: no exit
// is sent, and calls still due for it in the running step are skipped.
class PhysicsWorld final : public FrameSystem {
 public:
  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::Physics); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // every layer but "Ignore Raycast"

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // Whether line and overlap tests report triggers when they ask to use this setting.
  bool queriesHitTriggers = true;

  // --- membership (colliders and bodies call these when enabled and disabled)
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t triggerPairCount() const { return pairs_.size(); }

  // --- the frame's physics step: bodies with a velocity move, then triggers are delivered.
  void Step(float deltaTime);
  // The same with the current engine's scaled frame time.
  void Step();
  void MoveBodies(float deltaTime);
  void UpdateTriggers();

  // --- layers
  // The layer's name, or "" for an unnamed or out-of-range layer.
  std::string LayerToName(int layer) const;
  // The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  // Names a layer (8 and above are free for the game); an out-of-range layer is an error.
  void SetLayerName(int layer, std::string name);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // --- line and overlap tests. Directions need not be unit length; a zero direction hits
  // nothing. A ray that starts inside a collider does not hit that collider. The nearest hit
  // wins; among equally near hits the collider that joined first.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                int layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Colliders sharing a point with the ball, in joining order. The pointers are for use right
  // away; keep a Handle<Collider> to hold on to one.
  std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = ~0,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

 private:
  // A collider leaves when it is disabled or destroyed, so the pointer is live while listed.
  struct ColliderEntry {
    Collider* collider;
    uint64_t order = 0;
  };
  struct BodyEntry {
    Handle<Rigidbody> body;
    uint64_t order = 0;
  };
  struct PairKey {
    uint64_t first = 0;  // the collider that joined earlier
    uint64_t second = 0;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    Handle<Collider> first;
    Handle<Collider> second;
  };
  enum class Contact { Enter, Stay, Exit };

  // What a line or overlap test reports: colliders on the mask's layers, and triggers only when
  // the query (or the setting it defers to) takes them. Decided once per test.
  struct Filter {
    uint32_t layerMask = 0;
    bool triggers = true;
    bool Passes(const Collider& c) const;
  };
  Filter QueryFilter(int layerMask, QueryTriggerInteraction query) const;
  bool LayerOk(int layer) const { return layer >= 0 && layer < kLayerCount; }
  void DropPairsOf(uint64_t order);
  void Deliver(Contact contact, const PairKey& key, const Pair& pair);
  // Whether the collider is still in the world as the member that joined with `order`.
  bool StillIn(const Collider* c, uint64_t order) const;

  // A collider as the trigger sweep reads it, kept from step to step and written again only
  // when its collider's solid, layer, trigger flag or body changed.
  struct SweepItem {
    uint64_t order = 0;
    const Shape* shape = nullptr;  // the collider's own kept solid, read after a refresh
    Bounds box;
    float minX = 0.0f;  // the box's extent along the sweep axis
    float maxX = 0.0f;
    int layer = 0;
    bool trigger = false;
    bool valid = false;    // written from its collider at least once
    bool changed = false;  // written again in the running step
    uint32_t builds = 0;   // the count of the collider's solid builds it was written at
    HandleId body;
  };
  struct Call {
    Contact contact;
    PairKey key;
    Pair pair;
  };

  // What the refresh saw move: lower x values (the order by x may change; 0, 1 or 2 for more)
  // and the last item whose lower x moved, and bodies coming or going (the list of positions
  // with a body changes).
  struct Refreshed {
    int xMoved = 0;
    uint32_t lastXMoved = 0;
    bool bodiesMoved = false;
  };
  // Writes the items of colliders whose solids or settings changed since the last step and
  // lists them in changed_.
  Refreshed RefreshItems();
  // Writes item i again when its collider c (with this trigger flag and body) changed.
  void Write(std::size_t i, const Collider* c, bool trigger, HandleId body, Refreshed& out);
  // Write's part for an item that changed, with its collider's current solid.
  void Rewrite(std::size_t i, int layer, bool trigger, HandleId body, Refreshed& out);
  // Write for every collider.
  void WriteAll(uint64_t structure, Refreshed& out);
  // RefreshItems while plain colliders idle, from the lists of the last full walk; false (with
  // what it wrote holding) when they no longer tell which colliders are plain.
  bool RefreshKept(uint64_t structure, Refreshed& out);
  static bool Unordered(const SweepItem& item) {
    return !(item.minX == item.minX) || !(item.maxX == item.maxX);
  }
  // The sweep's order by x and the list of positions with a body.
  void SortItems(bool reset, const Refreshed& refreshed);
  // The pairs whose boxes the sweep sees meet: every pair, or only those with a changed item
  // (the others touch as they did at the last step).
  void FindTouching(bool all);
  // Tests the pair at positions i < j of byX_ and notes it when it touches.
  void TestPair(std::size_t i, std::size_t j);
  // Tests the item at position i against the later ones its box reaches.
  void SweepFrom(std::size_t i);

  std::vector<ColliderEntry> colliders_;         // in joining order
  std::vector<BodyEntry> bodies_;                // in joining order
  std::vector<std::pair<PairKey, Pair>> pairs_;  // overlapping at the last step, by key
  // The sweep's buffers, kept between steps so a step allocates nothing.
  std::vector<SweepItem> items_;   // per entry of colliders_, at the same index
  std::vector<uint32_t> changed_;  // indexes into items_ of the items written in this step
  // The last full walk of RefreshItems, at structure version keptStructure_: the plain
  // colliders, and the indexes of the others with their bodies (which hold while the structure
  // does). Valid until the members change.
  struct Live {
    const Collider* collider = nullptr;  // colliders_[index]'s, read without the entry
    uint32_t index = 0;
    HandleId body;
  };
  std::vector<const Collider*> plain_;
  std::vector<Live> live_;
  uint64_t keptStructure_ = 0;
  std::vector<uint32_t> byX_;        // indexes into items_, by their boxes' lower x
  std::vector<uint32_t> posInX_;     // per item: its position in byX_
  std::vector<uint32_t> bodiesByX_;  // the positions in byX_ of the items with a body
  std::vector<uint32_t> nextBody_;   // per position in byX_: the first entry of bodiesByX_ from it
  bool membershipChanged_ = true;
  bool layersChanged_ = false;      // the layer collision matrix was set since the last sweep
  std::size_t unorderedItems_ = 0;  // items whose x extent is not a number: they have no order
  std::size_t bothCount_ = 0;       // colliders that are triggers on a body, at the last step
  // Touching at the last step, by key: the pair's key and its items.
  std::vector<std::pair<PairKey, std::pair<uint32_t, uint32_t>>> touching_;
  std::vector<std::pair<PairKey, Pair>> nextPairs_;
  std::vector<Call> callPool_;
  uint64_t nextOrder_ = 1;
  std::array<std::string, kLayerCount> layerNames_;
  std::array<uint32_t, kLayerCount> ignore_{};  // bit b of row a: layers a and b ignore
};

}  // namespace engine
