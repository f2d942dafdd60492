/*
 * Turns paid ad impressions into running revenue figures and analytics events. Paid and CountOnly
 * both record the impression in the tally and add it to a pending amount, and Paid also feeds
 * ByteBrew, the campaign counter and Firebase. Settle later folds the pending amount into the
 * lifetime total, stores it and reports the thresholds it passed. LoadTotal has to run before the
 * first Settle, or a total counted from zero overwrites the stored one.
 */
#include "sdk/revenue/revenue_ledger.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/firebase_manager.h"

namespace sdk {

// A threshold equal to `total` counts as crossed, one equal to `previous` does not, so consecutive
// calls report it once. With thresholds 0.5 and 1.0, going from 0.4 to 1.0 gives both, and going
// on from 1.0 gives neither.
std::vector<std::string> CrossedThresholds(const Thresholds& thresholds, double previous,
                                           double total) {
  std::vector<std::string> out;
  for (const auto& [name, t] : thresholds) {
    if (previous < t && total >= t) out.emplace_back(name);
  }
  return out;
}

RevenueLedger& RevenueLedger::Current() {
  return engine::Engine::Current().State<RevenueLedger>();
}

void RevenueLedger::LoadTotal(engine::PreferencesStore& prefs) {
  lifetime_ = prefs.GetFloat(kTotalKey, 0.0f);
}

Thresholds RevenueLedger::OneDayThresholds() {
  const FirebaseManager& fm = FirebaseManager::Instance();
  return {{
      {"AdLTV_OneDay_Top50Percent", fm.LtvDay1Top50},
      {"AdLTV_OneDay_Top40Percent", fm.LtvDay1Top40},
      {"AdLTV_OneDay_Top30Percent", fm.LtvDay1Top30},
      {"AdLTV_OneDay_Top20Percent", fm.LtvDay1Top20},
      {"AdLTV_OneDay_Top10Percent", fm.LtvDay1Top10},
  }};
}

void RevenueLedger::Paid(const PaidImpression& paid) {
  FirebaseManager& fm = FirebaseManager::Instance();
  if (fm.isQualityPoor()) return;
  AdTally::Current().Record(AdStatus::AdPaid, paid.format, paid.network(), paid.placement,
                            paid.usd);
  fm.LogPaidToByteBrew(paid);
  if (FirebaseManager::IsCampaignFormat(paid.format)) {
    ++campaignCount_;
    campaignUsd_ += paid.usd;
    // Count and sum already include this impression: the first event leaves with the third one and
    // carries the revenue of all three.
    if (campaignCount_ >= 3) fm.LogCampaignEvent(paid.format, campaignCount_, campaignUsd_);
  }
  // Every paid impression reaches the total, whatever analytics can send.
  AddPending(paid);
  fm.LogPaidToFirebase(paid);
}

void RevenueLedger::CountOnly(const PaidImpression& paid) {
  AdTally::Current().Record(AdStatus::AdPaid, paid.format, paid.network(), paid.placement,
                            paid.usd);
  AddPending(paid);
}

void RevenueLedger::AddPending(const PaidImpression& paid) {
  // The total is kept in single precision, as the preferences store keeps it.
  const double usd = static_cast<double>(static_cast<float>(paid.usd));
  // Settle clears the flag but leaves the old amount, so the first impression after it must
  // replace the sum, not add to it.
  pendingUsd_ = pending_ ? pendingUsd_ + usd : usd;
  thisLaunch_ += usd;
  pendingFormat_ = ToString(paid.format);
  pending_ = true;
}

void RevenueLedger::Settle(engine::PreferencesStore& prefs, const LogLine& log) {
  if (!pending_) return;
  pending_ = false;
  const double previous = lifetime_;
  const double total = previous + pendingUsd_;
  prefs.SetFloat(kTotalKey, static_cast<float>(total));
  FirebaseManager& fm = FirebaseManager::Instance();
  for (const std::string& name : CrossedThresholds(OneDayThresholds(), previous, total)) {
    if (!fm._FirebaseOkToUse) {
      log("Firebase not Working.");
      continue;
    }
    fm.logEventWithParameter(name, {{"value", total}, {"Format", pendingFormat_}});
    lastThreshold_ = name;
    char value[64];
    std::snprintf(value, sizeof value, "%g", total);
    log(std::string("LTV Logged: ") + value + ": With Event: : " + name);
  }
  char line[160];
  std::snprintf(line, sizeof line, "*** %g : %g : %g", previous, pendingUsd_, total);
  log(line);
  lifetime_ = total;
}

}  // namespace sdk
