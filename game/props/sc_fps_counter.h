#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

// The frame-rate readout over the game, kept alive across scene loads (one per launch).
class SC_FPSCounter : public engine::Component {
 public:
  struct TextStyle {
    int fontSize = 0;
    bool bold = false;
    std::string color;  // "red", ...
  };

  float updateInterval = 0.5f;
  float accum = 0.0f;
  int32_t frames = 0;
  float timeleft = 0.0f;
  float fps = 0.0f;
  TextStyle textStyle;

  static engine::Handle<SC_FPSCounter>& Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  // "59.87FPS".
  std::string Readout() const;

 private:
  // The readout is formatted again only when `fps` differs from the value it was made from:
  // the GUI step shows it every frame, while `fps` changes twice a second.
  const std::string& Text() const;
  mutable std::string text_;
  mutable uint32_t textFpsBits_ = 0;
  mutable bool textMade_ = false;
};

}  // namespace game
