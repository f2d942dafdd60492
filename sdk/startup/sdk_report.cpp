/*
 * Gives outside callers a read-only snapshot of start-up and ad results, and tells them whether a
 * fail-safe timer is still running.
 */
#include "sdk/startup/sdk_report.h"

#include "engine/core/engine.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/openads/open_ads_manager.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

SdkReport CollectSdkReport(engine::Engine& engine) {
  // Entered first, because the Instance and Current lookups below take no engine argument.
  engine::Engine::Scope scope(engine);
  SdkReport r;
  const Kavaro* k = Kavaro::Instance().Get();
  // Without a Kavaro the report keeps its defaults and present is not raised.
  if (k == nullptr) return r;
  r.present = true;
  r.consent = k->consentOutcome;
  r.remoteConfigTaken = k->remoteConfigTaken;
  r.splashEnd = k->splashEndReason;
  r.splashEndTime = k->splashEndTime;
  const RevenueLedger& ledger = RevenueLedger::Current();
  r.adRevenue = ledger.thisLaunch();
  r.ads = ledger.tally();
  if (const OpenAdsManager* o = OpenAdsManager::Instance().Get())
    r.appOpenAdsShown = o->appOpenAdsShown;
  return r;
}

bool WaitingOnFailSafe(engine::Engine& engine) {
  engine::Engine::Scope scope(engine);
  Kavaro* k = Kavaro::Instance().Get();
  if (k == nullptr) return false;
  if (k->failSafePending()) return true;
  OpenAdsManager* o = OpenAdsManager::Instance().Get();
  // A missing ads manager counts as nothing to wait for.
  return o != nullptr && o->failSafePending();
}

}  // namespace sdk
