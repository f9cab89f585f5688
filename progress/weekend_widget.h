// The weekend quest's widget on the board ("weekGame"): waits above the top of the screen and
// drops into view at a level start when the weekend progress has reached the next fifth of the
// goal (once per level index), fills its bar by that fifth and goes back up.
#pragma once
#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class WeekendWidget : public eng::Behaviour {
 public:
  static constexpr const char* kName = "weekGame";
  static constexpr float kDrop = 420;
  static constexpr float kRestY = 240;  // its top edge, from the top of the screen

  // Creates the widget under `canvas` (or shows it again when it exists).
  static WeekendWidget* createOrMove(eng::Node* canvas);
  static void destroyOn(eng::Node* canvas);
  // The fill the bar shows for progress p of a goal in steps of `step` levels.
  static float fillFor(int p, int step);
  // The widget shows at this progress (a multiple of the step, below the goal).
  static bool showsAt(int p, int total, int step);

  eng::NodeRef progressText, bar, gradeText, content;
  int total = 0, step = 0;
  float restY = 0, shownY = 0;

  void setUp();
  // At a level start: drops into view when the progress reached a new fifth.
  bool move();
};

}  // namespace game
