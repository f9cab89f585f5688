// The seven-day box ("box7"): the row of seven days with their coins, today's big gift box
// and its open button, the video button that pays today's gift a second time, and the close
// button, shown once today's gift is opened (so a video that is closed early or fails never
// leaves a box that cannot be closed). The gift box pulses until today's gift is opened; the
// coins rise into view and today's check mark grows as it opens. Once it is open any day of
// the row can be tapped to see its gift (tomorrow's is shown by itself a moment after the
// opening, unless today is day 7 or a video is offered): its coins, whether it is opened, and
// when to come back for it. The special offer of the day may follow the box when it closes.
#pragma once
#include <array>
#include <string>

#include "engine/event.h"
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

class SevenDayBoxPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "box7";
  static constexpr float kPreviewAfter = 2.8f;   // tomorrow is shown this long after opening
  static constexpr float kPulseStep = 0.3f;      // gift box pulse: 1.05, 0.95, 1
  static constexpr float kCoinsRise = 1.f;       // the coins fade in while rising
  static constexpr float kCheckGrowth = 0.3f;

  // Opens the box now and marks it shown today; false when another popup is open.
  static bool open();

  std::array<eng::NodeRef, 7> dayNodes;
  eng::NodeRef dayTitle, giftBox, coinsText, openButton, videoButton, closeButton, hintText;

  // The open button and the big gift box.
  void sign();
  void watchVideo();
  // A day of the row tapped (0 to 6): shows that day's gift; only once today's is opened.
  void selectDay(int day);
  void back();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void onPopupDisable() override;

  // Puts the row, the gift box and the buttons in the state of the store and the selection.
  void refresh();

  int selectedDay() const { return selected_; }
  bool giftBoxPulsing() const { return pulse_.active(); }

  // The hint under a day that cannot be opened now: for a later day the first entry of
  // "DayBoxcontent1" as a format with entry day + 1 (the day's number when the table has too
  // few entries), for an earlier or opened one "DayBoxcontent2".
  static std::string dayHint(int day, int today);

 private:
  void startPulse();
  void stopPulse();
  void playOpening();
  void previewTomorrow();

  eng::Subscription<> videos_;
  eng::Tween pulse_, preview_;
  int selected_ = 0;
};

eng::NodePtr buildSevenDayBox();

}  // namespace game
