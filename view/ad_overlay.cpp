#include "view/ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "platform/ads/ad_inventory.h"

namespace view {

Box2 AdOverlay::CloseButton(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w * 0.84f, h * 0.04f, w * 0.13f, h * 0.12f};
}

bool AdOverlay::Draw(engine::Engine& engine, int width, int height, Batch2D& batch) {
  const platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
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

bool AdOverlay::OnEvent(const SDL_Event& e, engine::Engine& engine, int width, int height) {
  const platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
  if (answers.showing().empty()) return false;
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      x = static_cast<float>(e.button.x);
      y = static_cast<float>(e.button.y);
      break;
    case SDL_FINGERDOWN:
      x = e.tfinger.x * static_cast<float>(width);
      y = e.tfinger.y * static_cast<float>(height);
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;  // the ad has the screen
    default:
      return false;
  }
  answers_.push_back({answers.showing().back().id, CloseButton(width, height).Contains(x, y)});
  return true;
}

void AdOverlay::Apply(engine::Engine& engine) {
  engine::Engine::Scope scope(engine);
  platform::AdAnswers& answers = engine.State<platform::AdAnswers>();
  for (const Answer& a : answers_) {
    if (a.close) {
      answers.Close(a.id, engine.time().unscaledTime);
    } else {
      answers.Click(a.id);
    }
  }
  answers_.clear();
}

}  // namespace view
