#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ads/ad_answers.h"
#include "view/batch2d.h"

namespace engine {
class Engine;
}

namespace view {

// The full-screen ads on the phone's screen, drawn over everything as the networks show them:
// the network, format, ad unit and placement, the countdown to the reward, and a close button.
// A press on the close button closes the ad; a press anywhere else on it is the ad's click.
// Both are answered through the stand-ins' answer seam (platform::AdAnswers) in the input step.
// The services' own dialogs a person answers (the consent form, platform::DialogAnswers) draw
// the same way, as a panel with a button per choice.
class AdOverlay {
 public:
  // The close button of the ad on top, in window pixels.
  static Box2 CloseButton(int width, int height);
  // The button of choice `index` of `count` of the dialog on top, in window pixels.
  static Box2 ChoiceButton(int width, int height, std::size_t index, std::size_t count);

  // Draws the banners and medium rectangles at their places, then the ad on top, if any; true
  // when a full-screen ad or a dialog is on the screen.
  bool Draw(engine::Engine& engine, int width, int height, Batch2D& batch);
  // A press while an ad is on the screen: taken (true) and answered in the next Apply.
  bool OnEvent(const SDL_Event& event, engine::Engine& engine, int width, int height);
  // In the engine's input step.
  void Apply(engine::Engine& engine);

 private:
  void DrawViews(engine::Engine& engine, int width, int height, Batch2D& batch);
  struct Answer {
    uint64_t id = 0;
    bool close = false;
    bool dialog = false;
    std::size_t choice = 0;
  };
  std::vector<Answer> answers_;
};

}  // namespace view
