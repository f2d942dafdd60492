#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/ads/ad_network_world.h"

namespace platform {

// The ad views (banners, medium rectangles) the networks have on the phone's screen, for a
// person's window to draw: where each sits and how large it is. The networks keep it; nothing
// in the launch reads it back.
class AdViews {
 public:
  // Where a view sits: a cell of a 3 x 3 grid of the screen, row by row from the top left (0 top
  // left, 1 top centre, ... 4 centre, ... 7 bottom centre, 8 bottom right).
  struct View {
    std::string network;
    std::string unit;
    AdFormatKind format = AdFormatKind::Banner;
    int cell = 7;
    int width = 320;  // density-independent pixels
    int height = 50;
    bool shown = false;
  };

  void Set(View view) { views_[{view.network, view.unit}] = std::move(view); }
  void Show(const std::string& network, const std::string& unit) {
    const auto it = views_.find({network, unit});
    if (it != views_.end()) it->second.shown = true;
  }
  void Remove(const std::string& network, const std::string& unit) {
    views_.erase({network, unit});
  }
  const std::map<std::pair<std::string, std::string>, View>& views() const { return views_; }

 private:
  std::map<std::pair<std::string, std::string>, View> views_;
};

}  // namespace platform
