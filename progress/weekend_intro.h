// The weekend quest's one-time introduction ("WeekendYd") on the start screen: the weekend
// goal and a play button. Offered once, while a weekend quest runs, in English with quests on,
// and never after the quest panel was opened during a weekend.
#pragma once
#include <functional>

#include "ui/popup.h"

namespace game {

class WeekendIntro : public Popup {
 public:
  static constexpr const char* kTemplate = "WeekendYd";

  // True when it opened; `play` runs when its play button is pressed.
  static bool open(std::function<void()> play);

  eng::NodeRef content;
  std::function<void()> play;

  void go();
  void back();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;

 private:
  bool playAfterClose_ = false;
};

}  // namespace game
