#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::play {

// The store's asynchronous operation, polled by the caller across frames: done once the store
// answered, with an error code's name or a result. An operation the store never answers stays
// not done.
template <class T>
struct PlayAsyncOperation {
  bool IsDone = false;
  std::optional<std::string> Error;  // the error code's name
  T Result{};

  bool IsSuccessful() const { return IsDone && !Error; }
};

template <class T>
using PlayOperation = std::shared_ptr<PlayAsyncOperation<T>>;

}  // namespace platform::play
