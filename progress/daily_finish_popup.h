// The daily completion popup ("dailyfinish"), opened by the daily board after each solved
// puzzle. It puts the new star into the calendar before anything moves (a run that ends during
// the popup loses no star), shows what the puzzle pays (10 coins per star of the day plus the
// bonus-word coins), lets the star fly into the month's reward bar, and pays once: by Next, or
// twice as much after a rewarded video (the video button shows only while a video is ready).
// Next leads to the calendar after the day's third puzzle, else to the day's next puzzle.
#pragma once
#include <string>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "progress/month_reward_bar.h"
#include "ui/popup.h"

namespace game {

class DailyFinishPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "dailyfinish";
  static constexpr const char* kCalendarScene = "DailySence";

  static void open();

  eng::NodeRef title, starsLine, levelCoins, bonusRow, bonusText, bonusCoins, flyingStar;
  eng::NodeRef nextButton, videoButton, buttons;
  MonthRewardBar bar;

  void next();
  void watchVideo();
  void videoSucceeded();
  void onBackKey() override;
  void afterCloseAnimation() override;

  // The coins this popup paid (0 until it paid).
  int paid() const { return paid_; }

 protected:
  void onPopupDisable() override;

 public:
  // Set up once the template's parts are in place (the first frame it is shown).
  void start() override;

 private:
  void pay(int multiplier);
  eng::Routine animate(int before, int after);
  eng::Routine leaveLater();
  void leave();
  int paid_ = 0;
  bool leaving_ = false;
  eng::Subscription<> videoSub_;
};

}  // namespace game
