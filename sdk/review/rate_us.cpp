/*
 * Drives the in-game rate-us dialog, from choosing a layout to handing over to the store's review.
 * In the star layout each EmptyStarModel reports its number to RateUSManager, which fills the
 * stars and turns the not-now button into a submit button. The plain layout goes to the review
 * straight from its own button. Either way the dialog ends in Close.
 */
#include "sdk/review/rate_us.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/settings/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"

namespace sdk {

namespace {

void Close(engine::GameObject& layout, const engine::Handle<engine::GameObject>& parent) {
  layout.SetActive(false);
  if (engine::GameObject* p = parent.Get()) p->SetActive(false);
}

// The value passed on is 1 whatever the player picked; the number of stars is not part of it.
void RecordReview() {
  if (Kavaro* k = Kavaro::Instance().Get()) {
    k->logEvent("UserRatedInGame");
    k->setUserReviewValue(1);
  }
}

}  // namespace

void RateUsOrientationManager::OnEnable() {
  const engine::ScreenOrientation o = engine().State<engine::Screen>().orientation;
  // Orientations other than these two get a landscape layout. PortraitUpsideDown with
  // ReviewDialogType 2, for example, activates PortraitDialogType2.
  const bool portrait = o == engine::ScreenOrientation::Portrait ||
                        o == engine::ScreenOrientation::PortraitUpsideDown;
  const bool style1 = ServiceSettings::Current().ReviewDialogType == 1;
  const auto& layout = portrait ? (style1 ? PortraitDialogType1 : PortraitDialogType2)
                                : (style1 ? LandscapeDialogType1 : LandscapeDialogType2);
  if (engine::GameObject* g = layout.Get()) g->SetActive(true);
}

void RateUSManager::OnEnable() {
  for (const auto& star : filledStars) {
    if (engine::GameObject* g = star.Get()) g->SetActive(false);
  }
  engine::Handle<engine::Component> self(this);
  if (engine::Button* b = CloseBtn.Get()) b->onClick.AddListener(self, [this] { closePanel(); });
  if (engine::Button* b = NotNowBtn.Get()) {
    b->onClick.AddListener(self, [this] { closeButtonPressed(); });
  }
  // mIndex keeps its value from an earlier showing. Resetting the label makes that harmless,
  // because closeButtonPressed reads mIndex only when the label says "Submit".
  if (engine::Text* t = NotNowButtonTxt.Get()) t->SetText("Not Now");
}

void RateUSManager::OnDisable() {
  if (engine::Button* b = NotNowBtn.Get()) b->onClick.RemoveAllListeners();
}

void RateUSManager::onRateClicked(int index) {
  mIndex = index;
  for (std::size_t i = 0; i < filledStars.size(); ++i) {
    if (engine::GameObject* g = filledStars[i].Get()) {
      // index counts from 1 and i from 0, so index 3 lights stars 0, 1 and 2 and darkens the rest,
      // including any lit by a higher earlier pick.
      g->SetActive(static_cast<int>(i) < index);
    }
  }
  if (engine::Text* t = NotNowButtonTxt.Get()) t->SetText("Submit");
}

void RateUSManager::closePanel() {
  Close(gameObject(), parentObj);
}

void RateUSManager::closeButtonPressed() {
  Close(gameObject(), parentObj);
  const engine::Text* t = NotNowButtonTxt.Get();
  // The label doubles as the state: only onRateClicked sets "Submit", so this text must match the
  // one there. It is read after Close, so OnDisable must leave the label alone.
  if (t == nullptr || t->text != "Submit") return;
  RecordReview();
  Kavaro* k = Kavaro::Instance().Get();
  if (k == nullptr) return;
  if (mIndex >= 4) {
    k->openReviewDialogByGoogle();
    k->logEvent("GoodRatingGiven");
  } else {
    k->logEvent("BadRatingGiven");
  }
}

void EmptyStarModel::OnEnable() {
  if (engine::Button* b = GetComponent<engine::Button>()) {
    b->onClick.AddListener(engine::Handle<engine::Component>(this), [this] {
      if (RateUSManager* m = manager.Get()) m->onRateClicked(currentIndex);
    });
  }
}

void EmptyStarModel::OnDisable() {
  // The button carries only this listener: the star's own.
  if (engine::Button* b = GetComponent<engine::Button>()) b->onClick.RemoveAllListeners();
}

void RateUSManagerType2::OnEnable() {
  engine::Handle<engine::Component> self(this);
  if (engine::Button* b = CloseBtn.Get()) b->onClick.AddListener(self, [this] { closePanel(); });
  if (engine::Button* b = NotNowBtn.Get()) b->onClick.AddListener(self, [this] { closePanel(); });
  if (engine::Button* b = ReviewButton.Get()) {
    b->onClick.AddListener(self, [this] { onReviewClicked(); });
  }
}

void RateUSManagerType2::OnDisable() {
  for (const auto* h : {&CloseBtn, &NotNowBtn, &ReviewButton}) {
    if (engine::Button* b = h->Get()) b->onClick.RemoveAllListeners();
  }
}

void RateUSManagerType2::onReviewClicked() {
  RecordReview();
  if (Kavaro* k = Kavaro::Instance().Get()) k->openReviewDialogByGoogle();
  Close(gameObject(), parentObj);
}

void RateUSManagerType2::closePanel() {
  Close(gameObject(), parentObj);
  // The close and not-now buttons both end here, so the event does not tell them apart.
  if (Kavaro* k = Kavaro::Instance().Get()) k->logEvent("UserCancelledRating");
}

}  // namespace sdk
