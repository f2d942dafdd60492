#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "platform/ads/ad_network_world.h"

namespace platform {

// Where a person at the screen answers the full-screen ads the networks show. While nobody is
// at the screen (the default) the World answers: an ad closes after the player's viewing time
// and a rewarded one rewards as the World says. Once a person is present, a full-screen ad that
// shows stays open until the person closes it (Close) or clicks it (Click); a rewarded ad closed
// before its viewing time ends gives no reward. The World still decides fill, load delays,
// display failures and revenue.
class AdAnswers {
 public:
  // One full-screen ad on the screen, waiting for the person.
  struct Showing {
    uint64_t id = 0;
    std::string network;
    AdFormatKind format = AdFormatKind::Interstitial;
    std::string unit;
    std::string placement;
    double shownAt = 0.0;       // unscaled seconds since launch
    double watchSeconds = 0.0;  // how long it runs before a reward is earned
    bool rewarded = false;      // a rewarded format
    bool rewards = false;       // a reward follows a close at or after the viewing time
    bool clicked = false;
    // Set by the network: carries out the close (and the reward when `earned`), the click.
    std::function<void(bool earned)> close;
    std::function<void()> click;
  };

  bool personPresent() const { return personPresent_; }
  void SetPersonPresent(bool present) { personPresent_ = present; }

  // Called by the network when a full-screen ad shows while a person is present.
  void Add(Showing showing);
  const std::vector<Showing>& showing() const { return showing_; }
  // Seconds left before the reward is earned (0 once earned, and for formats without one).
  double Remaining(const Showing& s, double now) const;
  // The person closes the ad: it is gone from the list, the network delivers its close (and
  // the reward, for a rewarded ad open for its whole viewing time). False for an unknown id.
  bool Close(uint64_t id, double now);
  // The person clicks the ad (once per ad). False for an unknown id or a second click.
  bool Click(uint64_t id);

 private:
  bool personPresent_ = false;
  uint64_t nextId_ = 1;
  std::vector<Showing> showing_;
};

}  // namespace platform
