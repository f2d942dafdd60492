/*
 * Runs a short coroutine for as long as its screen is open. Disabling the component within the
 * half second cancels the interstitial and the events, while the big banner is hidden in either
 * case.
 */
#include "sdk/formats/ad_shower.h"

#include <string>

#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

// A function-local static is built on first use, so the source can be set at any point of
// start-up; all instances share it.
std::function<int()>& LevelSource() {
  static std::function<int()> source;
  return source;
}

}  // namespace

void AdShower::SetLevelSource(std::function<int()> source) {
  LevelSource() = std::move(source);
}

void AdShower::OnEnable() {
  routine_ = StartCoroutine(ShowAfterHalfASecond());
}

void AdShower::OnDisable() {
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  if (Kavaro* k = Kavaro::Instance().Get()) k->hideBigBanner();
}

engine::Routine AdShower::ShowAfterHalfASecond() {
  co_await engine::WaitForSecondsRealtime(0.5);
  // The wait is over, so the handle is cleared and a later OnDisable has nothing to stop.
  routine_ = {};
  Kavaro* k = Kavaro::Instance().Get();
  if (k == nullptr) co_return;
  if (ShowIntestitial) k->ShowInterestitial(Kavaro::Placeholders::Default, "Deafult", nullptr);
  // Level 7 gives "Onslaught7Completed"; without a source the number is 0.
  const int level = LevelSource() ? LevelSource()() : 0;
  if (showreward) k->logEvent("Onslaught" + std::to_string(level) + "Completed");
  if (fail) k->logEvent("Onslaught" + std::to_string(level) + "Failed");
}

}  // namespace sdk
