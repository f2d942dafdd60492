#pragma once

#include "engine/core/engine.h"
#include "game/common/heading_memo.h"

namespace game {

// The launch's memo of the heading of the camera rotation asked about last. In a frame the body
// that walks relative to the main camera (in its Update) and the camera that follows the body
// (in its LateUpdate, before it turns) ask about the same rotation: the second asks without the
// trigonometry. Keyed on the rotation bit for bit like any HeadingMemo, so a camera turned
// between the two, or another camera asked about, is worked out afresh.
inline HeadingMemo& CameraHeadingMemo(engine::Engine& engine) {
  struct Slot {
    HeadingMemo memo;
  };
  return engine.State<Slot>().memo;
}

}  // namespace game
