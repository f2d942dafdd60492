#pragma once

#include "engine/math/quaternion.h"

namespace game {

// Heading helpers for bodies that turn only about the vertical axis, each frame. Both give
// exactly, bit for bit, what the general engine forms give, without the work on the other two
// axes: a per-frame turn that reads and writes its heading through them moves exactly as it
// would through Quat::EulerAngles and Quat::Euler.

// Quat::EulerAngles(q).y: the heading in degrees, in [0, 360).
float YawOf(const engine::Quaternion& q);

// Quat::Euler(0, degrees, 0): the turn by `degrees` about the vertical axis.
engine::Quaternion YawRotation(float degrees);

}  // namespace game
