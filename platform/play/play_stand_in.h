#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/core/stand_in.h"
#include "platform/play/play_world.h"

namespace platform {

// The store's review and update services for one launch, answering as the World's "review" and
// "update" sections say. Review calls and answers are `review` records, update ones `update`.
class PlayStandIn : public StandIn {
 public:
  explicit PlayStandIn(const World& world);

  const ReviewWorld& review() const { return review_; }
  const UpdateWorld& update() const { return update_; }
  // Review tokens given and not yet launched.
  int64_t IssueToken() { return *open_.insert(++lastToken_).first; }
  bool TakeToken(int64_t token) { return open_.erase(token) > 0; }
  // The update's progress: downloaded (ready to install), or the start's error.
  bool downloaded = false;
  std::string startError;

 private:
  ReviewWorld review_;
  UpdateWorld update_;
  std::set<int64_t> open_;
  int64_t lastToken_ = 0;
};

}  // namespace platform
