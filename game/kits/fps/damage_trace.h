#pragma once

#include <string>

namespace game {

// Writes the `damage` trace record of one hit: who dealt it, to whom, how much, and the hit
// points left after it.
void RecordDamage(const std::string& from, const std::string& to, float amount, float left);

}  // namespace game
