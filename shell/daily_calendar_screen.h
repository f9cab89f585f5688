// The daily calendar screen ("DailySence"): one month at a time, a grid of its days with
// today's circle and the stars earned on each day, the month's reward bar with its four chests
// (a waiting chest is collected by tapping it), the month and year titles, arrows to the
// previous and next month (back to the first month played, on to the calendar's month), the
// play area with today's progress ("DAILY CHALLENGE - 1/3"), the help button and the coin
// badge. Changing the month slides the page. Play starts today's next puzzle on the board
// screen; with today complete it leads back to the start screen.
#pragma once
#include <array>
#include <string>

#include "core/game_state.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "ui/reward_guide.h"
#include "engine/routine.h"
#include "progress/month_reward_bar.h"

namespace eng {
class Engine;
}

namespace game {

// What outlives the calendar screen: puzzles solved since it was last built (their stars pop).
struct DailyCalendarScreenState {
  int starsSinceShown = 0;
};

class DailyCalendarScreen : public eng::Behaviour {
 public:
  static constexpr const char* kSceneName = "DailySence";
  static constexpr float kCell = 140;
  static constexpr float kSlide = 1100;

  static DailyCalendarScreenState& state() { return gameState<DailyCalendarScreenState>(); }
  static void registerScene(eng::Engine& engine);
  static void build(eng::Node& root);

  eng::NodeRef mask, page, grid, todayCircle, yearText, monthText;
  eng::NodeRef previousArrow, nextArrow, playArea, playButton, progressLine, tooltip, canvas, reward;
  std::array<eng::NodeRef, 3> todayStars;
  std::array<eng::NodeRef, 42> cells;
  MonthRewardBar bar;

  // Rows the month needs (first weekday 0 = Sunday).
  static int rowsFor(int days, int firstWeekday) { return (days + firstWeekday + 6) / 7; }

  void changeMonth(int n);
  void play();
  void help();
  void back();
  void chestTapped(int chest);
  // Redraws the month shown, the reward bar and the play area.
  void refresh();

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  // Offers the first chest waiting in the month shown, after `delay` seconds: the tooltip over
  // it says what it pays.
  eng::Routine offerChest(float delay);
  void showTooltip(int chest, bool collectible);
  // The first time a chest can be collected (installs newer than 4.8): a pointing hand on it,
  // the reward bar lifted above a dimming, until the chest is taken.
  void offerGuide(int chest);
  RewardGuide guide_;
  void drawGrid();
  void drawPlayArea();
  void setArrow(const eng::NodeRef& arrow, bool usable);
};

}  // namespace game
