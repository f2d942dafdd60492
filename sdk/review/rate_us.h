#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace sdk {

// Sits on the rate-us dialog and activates one of its four layouts by screen orientation and
// by the configured style (ReviewDialogType 1: the star rating, anything else: the plain one).
class RateUsOrientationManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> LandscapeDialogType1;
  engine::Handle<engine::GameObject> PortraitDialogType1;
  engine::Handle<engine::GameObject> LandscapeDialogType2;
  engine::Handle<engine::GameObject> PortraitDialogType2;

  void OnEnable() override;
};

// Style 1: the player picks stars; only 4 stars or more go on to the store's review.
class RateUSManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> filledStars;
  engine::Handle<engine::Text> NotNowButtonTxt;
  engine::Handle<engine::Button> NotNowBtn;
  engine::Handle<engine::Button> CloseBtn;
  engine::Handle<engine::GameObject> parentObj;
  int mIndex = 0;

  void OnEnable() override;
  void OnDisable() override;
  void onRateClicked(int index);
  void closePanel();
  void closeButtonPressed();
};

// One star button of style 1.
class EmptyStarModel : public engine::Component {
 public:
  engine::Handle<RateUSManager> manager;
  int currentIndex = 0;  // the star's number, from 1

  void OnEnable() override;
  void OnDisable() override;
};

// Style 2: a plain review button.
class RateUSManagerType2 : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> filledStars;  // not used by this style
  engine::Handle<engine::Button> NotNowBtn;
  engine::Handle<engine::Button> ReviewButton;
  engine::Handle<engine::Button> CloseBtn;
  engine::Handle<engine::GameObject> parentObj;

  void OnEnable() override;
  void OnDisable() override;
  void onReviewClicked();
  void closePanel();
};

}  // namespace sdk
