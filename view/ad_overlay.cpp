/*
 * Draws ad views, dialogs and full-screen ads over the game, and turns presses on them into
 * answers for the platform. Draw and OnEvent choose what is on top by the same rule, an ad before
 * a dialog and the last of each list, and share the button rectangles, so both need the same width
 * and height. OnEvent only queues into answers_; Apply later passes the queue to the platform
 * state and empties it.
 */
#include "view/ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "platform/ads/ad_inventory.h"
#include "platform/ads/ad_views.h"
#include "platform/core/dialog_answers.h"

namespace view {

// Sizes are fractions of the screen, so on 1000 by 500 the button is 130 by 60 at (840, 20).
// Drawing and hit testing both call this, which keeps the visible button and the pressed area the
// same.
Box2 AdOverlay::CloseButton(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w * 0.84f, h * 0.04f, w * 0.13f, h * 0.12f};
}

// Lays the buttons out as one centred row. On a width of 1000 each is 220 wide with gaps of 30, so
// two take 470 and start at 265 and 515. Four still fit with 970, five would run past both edges.
// The count must be at least 1, since count - 1 is unsigned; callers ask from within a loop over
// the choices.
Box2 AdOverlay::ChoiceButton(int width, int height, std::size_t index, std::size_t count) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float bw = w * 0.22f, gap = w * 0.03f;
  const float total = bw * static_cast<float>(count) + gap * static_cast<float>(count - 1);
  return {(w - total) / 2 + static_cast<float>(index) * (bw + gap), h * 0.62f, bw, h * 0.12f};
}

void AdOverlay::DrawViews(engine::Engine& engine, int width, int height, Batch2D& batch) {
  // A phone's landscape screen is about 411 density-independent pixels tall.
  const float dp = static_cast<float>(height) / 411.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Shown views are drawn whether or not an ad or dialog is open, and they take no part in Draw's
  // result.
  for (const auto& [key, v] : engine.State<platform::AdViews>().views()) {
    if (!v.shown) continue;
    // View sizes are in density-independent pixels: on a screen 822 pixels tall dp is 2, so a 320
    // by 50 view covers 640 by 100.
    const float vw = static_cast<float>(v.width) * dp, vh = static_cast<float>(v.height) * dp;
    // Cells number a three by three grid row by row from the top left. Cell 7 is column 1, row 2,
    // which puts the view at the bottom centre.
    const int column = v.cell % 3, row = v.cell / 3;
    const float x = column == 0 ? 0 : column == 1 ? (w - vw) / 2 : w - vw;
    const float y = row == 0 ? 0 : row == 1 ? (h - vh) / 2 : h - vh;
    batch.Rect({x, y, vw, vh}, {0.2f, 0.2f, 0.25f, 0.95f});
    batch.Text(fmt::format("{} {} {}", v.network, platform::FormatName(v.format), v.unit),
               {x + 4, y, vw - 8, vh}, std::min(vh * 0.3f, 14.0f * dp), 4, {1, 1, 1, 1});
  }
}

// Returns true when a dialog or a full-screen ad is drawn, false when there are at most ad views.
// The views go into the batch first so that the panels come after them.
bool AdOverlay::Draw(engine::Engine& engine, int width, int height, Batch2D& batch) {
  DrawViews(engine, width, height, batch);
  const platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
  const auto& dialogs = engine.State<platform::DialogAnswers>().open();
  // A dialog waits while any ad is showing. When several are open only the last is drawn, and
  // OnEvent answers that same one.
  if (answers.showing().empty() && !dialogs.empty()) {
    const platform::DialogAnswers::Dialog& d = dialogs.back();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    batch.Rect({0, 0, w, h}, {0.0f, 0.0f, 0.0f, 0.55f});
    batch.Rect({w * 0.2f, h * 0.2f, w * 0.6f, h * 0.6f}, {0.97f, 0.97f, 0.97f, 1.0f});
    batch.Text(d.title, {w * 0.22f, h * 0.24f, w * 0.56f, h * 0.1f}, h * 0.07f, 1,
               {0.1f, 0.1f, 0.1f, 1});
    batch.Text(d.text, {w * 0.24f, h * 0.38f, w * 0.52f, h * 0.2f}, h * 0.045f, 1,
               {0.2f, 0.2f, 0.2f, 1});
    for (std::size_t i = 0; i < d.choices.size(); ++i) {
      const Box2 b = ChoiceButton(width, height, i, d.choices.size());
      batch.Rect(b, i == 0 ? Colour{0.1f, 0.45f, 0.85f, 1} : Colour{0.55f, 0.55f, 0.55f, 1});
      batch.Text(d.choices[i], b, b.h * 0.38f, 4, {1, 1, 1, 1});
    }
    return true;
  }
  if (answers.showing().empty()) return false;
  const platform::AdAnswers::Showing& ad = answers.showing().back();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float now = static_cast<float>(engine.time().unscaledTime);
  batch.Rect({0, 0, w, h}, {0.08f, 0.09f, 0.12f, 0.97f});
  batch.Rect({w * 0.1f, h * 0.22f, w * 0.8f, h * 0.56f}, {0.93f, 0.55f, 0.12f, 1.0f});
  const float text = h * 0.06f;
  batch.Text(fmt::format("{} ad", platform::FormatName(ad.format)),
             {w * 0.1f, h * 0.25f, w * 0.8f, text * 1.4f}, text * 1.2f, 1, {1, 1, 1, 1});
  batch.Text(fmt::format("network {}\nad unit {}\nplacement {}", ad.network, ad.unit,
                         ad.placement.empty() ? "(none)" : ad.placement),
             {w * 0.12f, h * 0.38f, w * 0.76f, h * 0.3f}, text * 0.7f, 1, {1, 1, 1, 1});
  const double left = answers.Remaining(ad, now);
  std::string status;
  if (ad.rewarded) {
    // Rounding up keeps the countdown from reading 0 while the reward is still unearned: 2.1
    // seconds left shows as 3, and 0.2 as 1.
    status = left > 0 ? fmt::format("reward in {} s (closing now gives none)",
                                    static_cast<int>(std::ceil(left)))
                      : std::string("reward earned");
  } else {
    status = fmt::format("open for {:.0f} s", now - ad.shownAt);
  }
  batch.Text(status, {w * 0.1f, h * 0.82f, w * 0.8f, text}, text * 0.7f, 1, {0.9f, 0.9f, 0.9f, 1});
  const Box2 close = CloseButton(width, height);
  batch.Rect(close, {0.85f, 0.1f, 0.1f, 1.0f});
  batch.Text("Close", close, close.h * 0.45f, 4, {1, 1, 1, 1});
  return true;
}

// Returns true when the event is used up here and should not reach the game. Nothing is answered
// on the spot; presses wait in answers_ until Apply.
bool AdOverlay::OnEvent(const SDL_Event& e, engine::Engine& engine, int width, int height) {
  const platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
  const auto& dialogs = engine.State<platform::DialogAnswers>().open();
  if (answers.showing().empty() && dialogs.empty()) return false;
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse press with this id. The finger event is what gets
      // answered, so without this check one tap could queue two answers.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      x = static_cast<float>(e.button.x);
      y = static_cast<float>(e.button.y);
      break;
    case SDL_FINGERDOWN:
      // Finger positions run from 0 to 1 across the window, unlike mouse positions, and must be
      // scaled before they are compared with the button rectangles.
      x = e.tfinger.x * static_cast<float>(width);
      y = e.tfinger.y * static_cast<float>(height);
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;  // the ad has the screen
    default:
      // Other events, such as keys, go on to the caller even while an ad or dialog is open.
      return false;
  }
  if (answers.showing().empty()) {
    const platform::DialogAnswers::Dialog& d = dialogs.back();
    for (std::size_t i = 0; i < d.choices.size(); ++i) {
      // The gap between buttons means a press can match at most one choice. A press beside them
      // queues nothing but is still used up, so the dialog stays open.
      if (ChoiceButton(width, height, i, d.choices.size()).Contains(x, y)) {
        answers_.push_back({d.id, false, true, i});
      }
    }
    return true;
  }
  // The whole screen belongs to the ad: a press on the close button queues a close, and a press
  // anywhere else counts as a click on the ad.
  answers_.push_back({answers.showing().back().id, CloseButton(width, height).Contains(x, y)});
  return true;
}

// Answers are delivered in the order they were pressed, with this engine made current for the
// duration of the call.
void AdOverlay::Apply(engine::Engine& engine) {
  engine::Engine::Scope scope(engine);
  platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
  for (const Answer& a : answers_) {
    // The dialog flag has to be tested first, because a dialog's answer has close set to false and
    // would otherwise be taken for a click on an ad.
    if (a.dialog) {
      engine.State<platform::DialogAnswers>().Answer(a.id, a.choice);
    } else if (a.close) {
      answers.Close(a.id, engine.time().unscaledTime);
    } else {
      answers.Click(a.id);
    }
  }
  // Emptying the queue ensures that a later Apply does not deliver the same press again.
  answers_.clear();
}

}  // namespace view
