/*
 * Keeps the full-screen ads that wait for a person and turns that person's close or click into the
 * callbacks stored with the ad. Add gives the ad its id, which Close and Click then look up.
 */
#include "platform/ads/ad_answers.h"

#include <algorithm>

namespace platform {

void AdAnswers::Add(Showing showing) {
  showing.id = nextId_++;
  showing_.push_back(std::move(showing));
}

double AdAnswers::Remaining(const Showing& s, double now) const {
  if (!s.rewarded) return 0.0;
  return std::max(0.0, s.shownAt + s.watchSeconds - now);
}

bool AdAnswers::Close(uint64_t id, double now) {
  const auto it =
      std::find_if(showing_.begin(), showing_.end(), [id](const Showing& s) { return s.id == id; });
  if (it == showing_.end()) return false;
  // Taking the entry out before calling back keeps the list consistent if the callback adds or
  // closes another ad.
  Showing s = std::move(*it);
  showing_.erase(it);
  // A small tolerance: a close in the frame the time runs out counts as watched.
  const bool earned = s.rewards && now + 1e-6 >= s.shownAt + s.watchSeconds;
  if (s.close) s.close(earned);
  return true;
}

bool AdAnswers::Click(uint64_t id) {
  for (Showing& s : showing_) {
    if (s.id != id) continue;
    if (s.clicked) return false;
    s.clicked = true;
    if (s.click) s.click();
    return true;
  }
  return false;
}

}  // namespace platform
