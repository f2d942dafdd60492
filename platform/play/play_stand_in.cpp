#include "platform/play/play_stand_in.h"

#include "engine/core/engine.h"
#include "platform/ads/ad_answers.h"
#include "platform/core/dialog_answers.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/play/app_update.h"
#include "platform/play/review.h"
#include "platform/world/world.h"

namespace platform {

PlayStandIn::PlayStandIn(const World& world)
    : review_(world.Section<ReviewWorld>()), update_(world.Section<UpdateWorld>()) {}

namespace {

PlayStandIn& Store() {
  return Services::Current().Get<PlayStandIn>();
}

// Answers `op` as `answer` says, `delay` seconds from now (or never), then runs `then` with it.
template <class T, class F>
void Answer(const play::PlayOperation<T>& op, const PlayAnswer& answer, std::string_view kind,
            std::string_view call, F then) {
  // Nothing is posted, so the operation stays not done for good.
  if (answer.outcome == PlayAnswer::Outcome::Never) {
    StandInRecord(kind).Add("call", call).Add("answer", "never");
    return;
  }
  StandInRecord(kind).Add("call", call);
  const std::string error = answer.outcome == PlayAnswer::Outcome::Error ? answer.error : "";
  // The callback owns a share of the operation, so it stays valid even if the caller lets go, and
  // it copies both names into strings because it outlives this call.
  Services::Current().Post(
      answer.seconds, {}, [op, error, kind = std::string(kind), call = std::string(call), then] {
        if (!error.empty()) op->Error = error;
        // The result is filled in only on success, and IsDone is set after it, so whoever sees a
        // finished operation also finds its result or error.
        if (error.empty()) then(*op);
        op->IsDone = true;
        StandInRecord(kind).Add("answer", call).Add("outcome", error.empty() ? "success" : error);
      });
}

}  // namespace

namespace play {

ReviewManager::ReviewManager() {
  StandInRecord("review").Add("call", "create");
}

PlayOperation<PlayReviewInfo> ReviewManager::RequestReviewFlow() {
  auto op = std::make_shared<PlayAsyncOperation<PlayReviewInfo>>();
  // The token is issued when the answer arrives, so an unfinished or failed request has none to
  // launch with.
  Answer(op, Store().review().request, "review", "RequestReviewFlow",
         [](PlayAsyncOperation<PlayReviewInfo>& o) { o.Result.token = Store().IssueToken(); });
  return op;
}

PlayOperation<bool> ReviewManager::LaunchReviewFlow(const PlayReviewInfo& info) {
  auto op = std::make_shared<PlayAsyncOperation<bool>>();
  PlayAnswer answer = Store().review().launch;
  if (!Store().TakeToken(info.token)) {
    answer = {PlayAnswer::Outcome::Error, "InvalidRequest", 0.0};
  }
  engine::Engine& engine = engine::Engine::Current();
  if (answer.outcome == PlayAnswer::Outcome::Success && engine.State<AdAnswers>().personPresent()) {
    // A person at the screen sees the store's review card; the flow ends when they leave it
    // (the store never says whether they rated, so both choices end it the same way).
    StandInRecord("review").Add("call", "LaunchReviewFlow");
    DialogAnswers::Dialog card;
    card.title = "Rate Onslaught";
    card.text = "Tap a star to rate it on Google Play.";
    card.choices = {"Submit", "Not now"};
    card.answer = [op](std::size_t) {
      Services::Current().Post(0.0, {}, [op] {
        op->Result = true;
        op->IsDone = true;
        StandInRecord("review").Add("answer", "LaunchReviewFlow").Add("outcome", "success");
      });
    };
    engine.State<DialogAnswers>().Add(std::move(card));
    return op;
  }
  Answer(op, answer, "review", "LaunchReviewFlow",
         [](PlayAsyncOperation<bool>& o) { o.Result = true; });
  return op;
}

AppUpdateManager::AppUpdateManager() {
  StandInRecord("update").Add("call", "create");
}

PlayOperation<AppUpdateInfo> AppUpdateManager::GetAppUpdateInfo() {
  auto op = std::make_shared<PlayAsyncOperation<AppUpdateInfo>>();
  Answer(op, Store().update().check, "update", "GetAppUpdateInfo",
         [](PlayAsyncOperation<AppUpdateInfo>& o) {
           const UpdateWorld& u = Store().update();
           o.Result = {u.available, u.stalenessDays, u.priority};
         });
  return op;
}

namespace {

// The update's start once the player has answered the store's update screen (`declined` or
// not); `screen`: the screen still comes to the front and goes, as the World's player does.
void StartAnswered(const PlayOperation<bool>& op, const AppUpdateInfo& info, bool declined,
                   bool screen) {
  const UpdateWorld& u = Store().update();
  PlayAnswer answer{PlayAnswer::Outcome::Success, {}, u.downloadSeconds};
  if (!info.updateAvailable) {
    answer = {PlayAnswer::Outcome::Error, "ErrorUpdateNotAvailable", 0.2};
  } else if (declined) {
    answer = {PlayAnswer::Outcome::Error, "ErrorUserCanceled", 2.0};
  }
  Store().startError = answer.error;
  if (info.updateAvailable && screen) {
    // The store's update screen comes to the front, and the player returns to the game once
    // they have answered it.
    Services::Current().Post(0.1, {}, [] { engine::Engine::Current().SetFocus(false); });
    Services::Current().Post(1.5, {}, [] { engine::Engine::Current().SetFocus(true); });
  }
  if (answer.outcome == PlayAnswer::Outcome::Success) {
    // The download's progress, a record at each quarter.
    for (int quarter = 1; quarter < 4; ++quarter) {
      Services::Current().Post(u.downloadSeconds * quarter / 4.0, {}, [quarter] {
        StandInRecord("update").Add("answer", "download").Add("progress", quarter * 0.25);
      });
    }
  }
  Answer(op, answer, "update", "StartUpdate", [](PlayAsyncOperation<bool>& o) {
    o.Result = true;
    Store().downloaded = true;
  });
}

}  // namespace

PlayOperation<bool> AppUpdateManager::StartUpdate(const AppUpdateInfo& info,
                                                  const AppUpdateOptions&) {
  auto op = std::make_shared<PlayAsyncOperation<bool>>();
  engine::Engine& engine = engine::Engine::Current();
  if (info.updateAvailable && engine.State<AdAnswers>().personPresent()) {
    // A person at the screen answers the store's update screen.
    Services::Current().Post(0.1, {}, [] { engine::Engine::Current().SetFocus(false); });
    DialogAnswers::Dialog screen;
    screen.title = "Update available";
    screen.text = "A new version of Onslaught is on Google Play.";
    screen.choices = {"Update", "No thanks"};
    screen.answer = [op, info](std::size_t choice) {
      Services::Current().Post(0.0, {}, [op, info, choice] {
        engine::Engine::Current().SetFocus(true);
        StartAnswered(op, info, choice == 1, false);
      });
    };
    engine.State<DialogAnswers>().Add(std::move(screen));
    return op;
  }
  StartAnswered(op, info, Store().update().declined, true);
  return op;
}

PlayOperation<bool> AppUpdateManager::CompleteUpdate() {
  auto op = std::make_shared<PlayAsyncOperation<bool>>();
  PlayAnswer answer = Store().update().install;
  // After a declined start this answers "ErrorUserCanceled"; with no start, or one still
  // downloading, the stored error is empty and "ErrorUpdateNotAvailable" is used.
  if (!Store().downloaded) {
    const std::string error =
        Store().startError.empty() ? "ErrorUpdateNotAvailable" : Store().startError;
    answer = {PlayAnswer::Outcome::Error, error, 0.2};
  }
  // Success: the store installs the new version and restarts the app, so the operation never
  // answers in this process.
  Answer(op, answer, "update", "CompleteUpdate", [](PlayAsyncOperation<bool>&) {
    StandInRecord("update").Add("answer", "installed");
    // Runs only for a successful install; an error answer leaves the game running.
    engine::Engine::Current().Quit();
  });
  return op;
}

}  // namespace play

}  // namespace platform
