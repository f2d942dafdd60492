#include "sdk/formats/format_support.h"

#include <utility>

#include "platform/core/callback.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

Kavaro& Sdk() {
  return *Kavaro::Instance();
}

void Log(const std::string& message) {
  Kavaro::log(message);
}

void MainThreadInbox::Run(std::function<void()> work) {
  if (platform::OnMainThread()) {
    work();
  } else {
    queued_.push_back(std::move(work));
  }
}

void MainThreadInbox::DrainQueued() {
  // Work queued while draining waits for the next frame.
  for (auto& work : std::exchange(queued_, {})) work();
}

}  // namespace sdk
