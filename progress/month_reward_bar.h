// The month's reward bar, shown on the calendar screen and in the daily completion popup: the
// month's star total, a bar that fills towards the four chests (6, 15, 25, 50 stars), each
// chest closed (not reached), glowing (reached, waiting to be collected) or open with a check
// mark (collected), and the progress towards the next chest ("16/25").
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/node.h"

namespace game {

class MonthRewardBar {
 public:
  static constexpr float kWidth = 860;

  // Builds the bar under `parent` at `pos`; `onChest` (may be empty) gets taps on chest i.
  static MonthRewardBar build(eng::Node& parent, eng::Vec2 pos, std::function<void(int)> onChest);
  // Share of the bar filled at `stars` (each chest a quarter of the way).
  static float fillFor(int stars);

  // Shows a month: its stars, the chests waiting, and whether it is the calendar's month (only
  // that one, or a month with a chest waiting, shows the progress towards the next chest).
  void show(int stars, const std::vector<int>& waiting, bool currentMonth);
  // The star total's node (where a flying star lands).
  eng::Node* starTotal() const;
  eng::Node* chest(int i) const;

  eng::NodeRef root, fill, total, nextText;
  std::array<eng::NodeRef, 4> chests, checks, glows;
};

}  // namespace game
