#include "engine/core/type_slot.h"

#include <atomic>

namespace engine {

std::size_t NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
