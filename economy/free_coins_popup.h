// The free-coins popup ("VideoWatch"): offers a rewarded video for the free coins, and, when
// opened with the offerwall and the wall's placement exists, the offerwall beside it. While
// the next free video is not due yet, its watch button is disabled and counts down "mm:ss"
// (the text tells the wait); at 0 it reads "Get It" and starts the video. The coins of a
// watched video are paid by the ad layer (once per video), which opens the reward popup.
#pragma once
#include <string>

#include "core/game_state.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

struct FreeCoinsPopupState {
  bool withOffer = false;  // the popup also offers the offerwall
};

class FreeCoinsPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "VideoWatch";
  static FreeCoinsPopupState& state() { return gameState<FreeCoinsPopupState>(); }

  // The video offer alone; opens only while a free-coin video may be offered.
  static void open();
  // With the offerwall; opens when the wall's placement exists or a free-coin video may be
  // offered.
  static void openWithOffer();
  // The offerwall can be offered (its placement exists).
  static bool offerwallOffered();
  // The wall's content is loaded and can show at once.
  static bool offerwallReady();
  // The texts of the video block for `secondsLeft` seconds of waiting (0 = ready).
  static std::string description(int secondsLeft);
  static std::string watchCaption(int secondsLeft);

  eng::NodeRef offerBlock, videoBlock, offerSpinner, videoSpinner, descriptionText, watchButton, coinPoint;
  bool showsOffer = false;
  int secondsLeft = 0;

  void watch();
  void openOfferwall();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;
  void update(float dt) override;

 private:
  void drawVideoBlock();
  float tick_ = 0;
};

void registerFreeCoinsPopup();

}  // namespace game
