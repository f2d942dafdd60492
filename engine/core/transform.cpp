/*
 * Derives cached world values from an object's local position, rotation and scale, and turns world
 * writes back into local ones. A write stores the local value and calls WorldChanged, which marks
 * world parts stale down the tree; Refresh later works out the stale parts from the parent's world
 * values. While a transform is stale, everything below it is stale too, which lets the marking
 * stop early. Hierarchy queries and moves go through the owning GameObject and its engine.
 */
#include "engine/core/transform.h"

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/point_transform.h"
#include "engine/math/quat.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares bytes, not values: 0.0f and -0.0f count as different, while a NaN with the same bits
  // counts as unchanged.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

glm::vec3 Transform::localEulerAngles() const {
  return Quat::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = Quat::Euler(d);
  // No bit comparison here, so writing the same angles again still marks the rotation stale.
  WorldChanged(kRotationStale);
}

void Transform::WorldChanged(uint8_t parts) {
  const uint8_t before = stale_;
  stale_ |= parts;
  if (before != 0) return;  // the children are all stale already
  // Rises only on the change from fresh to stale: two writes with no read between them raise it
  // once. Whoever notes the version must therefore also read the world values, or the next write
  // may go unnoticed.
  ++version_;
  // All parts, even for a pure turn: turning this object 90 degrees about y carries a child at
  // local (1, 0, 0) round to (0, 0, -1) relative to it.
  owner_->children_.ForEach([](GameObject& child) { child.transform_.WorldChanged(kAllStale); });
}

const Transform::WorldCache& Transform::Refresh() const {
  if (const Transform* p = parent()) {
    const WorldCache& up = p->World();
    if (stale_ & kPositionStale) {
      cache_.position = engine::TransformPoint(up.position, up.rotation, up.scale, localPosition_);
    }
    // Normalized at each level, so rounding errors do not build up down a deep hierarchy.
    if (stale_ & kRotationStale) cache_.rotation = glm::normalize(up.rotation * localRotation_);
    if (stale_ & kScaleStale) cache_.scale = up.scale * localScale_;
  } else {
    // Without a parent, local and world values are the same, so all three are copied whichever
    // were stale.
    cache_.position = localPosition_;
    cache_.rotation = localRotation_;
    cache_.scale = localScale_;
  }
  stale_ = 0;
  return cache_;
}

glm::vec3 Transform::eulerAngles() const {
  return Quat::EulerAngles(rotation());
}

// A write that leaves a local value as it was, bit for bit, leaves every world value below it
// as it was too: nothing goes stale and the version stands, so values derived from them (collider
// solids) are kept.
void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  glm::vec3 local = world;
  if (p != nullptr) {
    const WorldCache& up = p->World();
    // With an unrotated parent at (10, 0, 0) and scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    local = engine::InverseTransformPoint(up.position, up.rotation, up.scale, world);
  }
  if (SameBits(local, localPosition_)) return;
  localPosition_ = local;
  WorldChanged(kPositionStale);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left: a parent turned 30
  // degrees about y and a wanted 90 give a local 60. Normalizing comes before the comparison, so
  // the stored form is what gets compared.
  const glm::quat local =
      glm::normalize(p == nullptr ? world : glm::inverse(p->rotation()) * world);
  if (SameBits(local, localRotation_)) return;
  localRotation_ = local;
  WorldChanged(kRotationStale);
}

void Transform::SetEulerAngles(const glm::vec3& d) {
  SetRotation(Quat::Euler(d));
}

// SetPosition(p) then SetRotation(r), with the parent's values read and its rotation inverted once.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  glm::vec3 position = p;
  glm::quat rotation;
  if (const Transform* parent = this->parent()) {
    const WorldCache& up = parent->World();
    const glm::quat inverse = glm::inverse(up.rotation);
    position = engine::InverseTransformPointByInverse(up.position, inverse, up.scale, p);
    rotation = glm::normalize(inverse * r);
  } else {
    rotation = glm::normalize(r);
  }
  // Both parts are gathered into one WorldChanged call, so the children are visited at most once.
  uint8_t changed = 0;
  if (!SameBits(position, localPosition_)) {
    localPosition_ = position;
    changed |= kPositionStale;
  }
  if (!SameBits(rotation, localRotation_)) {
    localRotation_ = rotation;
    changed |= kRotationStale;
  }
  if (changed != 0) WorldChanged(changed);
}

// Sets the world rotation to r, then moves speed * time along the new forward axis: speed 5 and
// time 0.1 give a step of 0.5. Unlike the setters above, it leaves the cache fresh and raises the
// version on each call, changed or not.
void Transform::TurnAndStep(glm::quat r, float speed, float time) {
  const uint8_t before = stale_;
  if (const Transform* p = parent()) {
    const WorldCache& up = p->World();
    // The parent's values are read once, and its inverse rotation is worked out once, for both
    // the rotation and the position: the same floats the two separate writes compute.
    const glm::quat inverse = glm::inverse(up.rotation);
    // The step starts from the current world position, so a stale one is worked out first. The
    // scale is brought up to date as well, because clearing stale_ below vouches for all three
    // parts.
    if (before & kPositionStale) {
      cache_.position = engine::TransformPoint(up.position, up.rotation, up.scale, localPosition_);
    }
    if (before & kScaleStale) cache_.scale = up.scale * localScale_;
    localRotation_ = glm::normalize(inverse * r);
    // Worked out from the stored local value, not taken from r, so the cache holds what Refresh
    // would compute. The position makes the same trip through its local value below.
    cache_.rotation = glm::normalize(up.rotation * localRotation_);
    const glm::vec3 target = cache_.position + cache_.rotation * glm::vec3(0, 0, 1) * speed * time;
    localPosition_ = engine::InverseTransformPointByInverse(up.position, inverse, up.scale, target);
    cache_.position = engine::TransformPoint(up.position, up.rotation, up.scale, localPosition_);
  } else {
    localRotation_ = glm::normalize(r);
    localPosition_ = localPosition_ + localRotation_ * glm::vec3(0, 0, 1) * speed * time;
    cache_.position = localPosition_;
    cache_.rotation = localRotation_;
    cache_.scale = localScale_;
  }
  // Fresh now, from the new local values: a change of the parent marks them stale again.
  stale_ = 0;
  ++version_;
  if (before != 0) return;  // the children are all stale already
  owner_->children_.ForEach([](GameObject& child) { child.transform_.WorldChanged(kAllStale); });
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned but not scaled: (0, 0, 1) moves one world unit forward even at scale 2.
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
  const glm::quat q = Quat::Euler(euler);
  if (space == Space::Self) {
    // With q on the right the turn is about the object's own axes; on the left, as in the other
    // branch, it is about the world's. Normalizing keeps repeated turns from drifting off unit
    // length.
    localRotation_ = glm::normalize(localRotation_ * q);
    WorldChanged(kRotationStale);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat q = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * q);
    WorldChanged(kRotationStale);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& point, const glm::vec3& worldUp) {
  const glm::vec3 dir = point - position();
  // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  const WorldCache& w = World();
  return engine::TransformPoint(w.position, w.rotation, w.scale, local);
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const WorldCache& w = World();
  return engine::InverseTransformPoint(w.position, w.rotation, w.scale, world);
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  // Only the rotation goes in, so position and scale have no effect, unlike in TransformPoint.
  return engine::TransformDirection(rotation(), local);
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return engine::InverseTransformDirection(rotation(), world);
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p == nullptr ? nullptr : &p->transform();
}

std::size_t Transform::childCount() const {
  return owner_->childCount();
}
Transform& Transform::GetChild(std::size_t index) const {
  return owner_->child(index).transform();
}

// Goes down one level per part of the path, taking the first child with that name: "Arm/Hand"
// finds Arm, then Hand among its children. It does not back up, so if the first Arm has no Hand, a
// second Arm is not tried. An empty path gives this transform, and a trailing slash changes
// nothing.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* o = owner_;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      if (o->child(i).name() == part) {
        next = &o->child(i);
        break;
      }
    }
    if (next == nullptr) return nullptr;
    o = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return &const_cast<GameObject*>(o)->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->engine().Reparent(*owner_, newParent == nullptr ? nullptr : &newParent->gameObject(),
                            worldPositionStays);
}

ChildList& Transform::Siblings() const {
  // Objects without a parent are ordered among their scene's roots, so the sibling calls work for
  // them too.
  return owner_->parent() != nullptr ? owner_->parent()->children_
                                     : owner_->engine().SceneOf(owner_->sceneHandle()).roots();
}

std::size_t Transform::GetSiblingIndex() const {
  return Siblings().IndexOf(*owner_);
}

void Transform::SetSiblingIndex(std::size_t index) {
  Siblings().Move(*owner_, index);
  owner_->engine().NoteStructureChange();  // lookups in child order may find another object
}

void Transform::SetAsLastSibling() {
  // The largest index stands for the end, so Move has to accept one beyond the last place.
  SetSiblingIndex(~std::size_t{0});
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

}  // namespace engine
