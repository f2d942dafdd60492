#pragma once

#include "engine/core/component.h"

namespace game {

// Answers animation events with log lines.
class DebugAnimationEvents : public engine::Component {
 public:
  void Start() override;
  void SoundPlay();
};

}  // namespace game
