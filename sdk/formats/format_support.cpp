#include "sdk/formats/format_support.h"

#include <utility>

#include "platform/core/services.h"

namespace sdk {

void MainThreadInbox::Run(std::function<void()> work) {
  if (platform::Services::Current().onMainThread()) {
    work();
  } else {
    queued_.push_back(std::move(work));
  }
}

void MainThreadInbox::Drain() {
  // Work queued while draining waits for the next frame.
  for (auto& work : std::exchange(queued_, {})) work();
}

}  // namespace sdk
