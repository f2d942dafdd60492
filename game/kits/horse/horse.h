#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "game/common/heading_memo.h"
#include "game/common/sibling_component.h"
#include "game/common/yaw_setter.h"
#include "game/kits/third_person/movement_axes.h"

namespace engine {
class Animator;
}

namespace game {

class Rider;

// A rideable horse of the horse-riding kit. While a rider sits on it, the movement axes
// "Vertical" (forward and back, `speed` units per second at full deflection) and "Horizontal"
// (turning, `turnSpeed` degrees per second) drive it over walkable ground. The rider sits on its
// child named "Seat" (the horse itself when it has none).
class Horse : public engine::Component {
 public:
  float speed = 8.0f;
  float turnSpeed = 90.0f;
  float gravity = 20.0f;
  engine::Handle<Rider> rider;  // null while nobody rides it

  void Update() override;
  engine::GameObject& seat() const;

 private:
  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
  engine::Vector3 lastPosition_{0.0f};
  MovementAxes axes_;
  SiblingComponent<engine::Animator> animator_;
  HeadingMemo heading_;
  YawSetter yawSetter_;
};

}  // namespace game
