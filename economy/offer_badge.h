// The special-offer badge ("Special"): a pulsing offer tag with the countdown of the running
// offer window, placed on the start screen and the level board. It shows while a window runs
// (always, without a countdown, when the offer has no time limit), counts down once a second
// and hides when the window ends; it looks again when it starts, on every return from the
// background, and when asked (a level-complete panel closed, the shop opened, the coins fell
// low). Its button opens the offer of the day. current() is the badge on screen.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class OfferBadge : public eng::Behaviour, public eng::Current<OfferBadge> {
 public:
  static constexpr const char* kNodeName = "Special";
  static constexpr eng::Vec2 kPulseBig{1.05f, 1.05f};
  static constexpr eng::Vec2 kPulseSmall{0.95f, 0.95f};

  OfferBadge() : eng::Current<OfferBadge>(false) {}

  // Builds the badge under `parent` at `position` (anchored as `anchor`).
  static OfferBadge* create(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 position);

  eng::NodeRef body;      // the tag and its countdown; hidden while no window runs
  eng::NodeRef tag;       // the pulsing image ("Imagetran")
  eng::NodeRef timeText;  // the countdown
  eng::NodeRef sparkles;  // "lizi"

  int secondsLeft = 0;
  bool counting = false;

  // Looks at the offer windows again and shows, hides or restarts the countdown.
  void refresh();
  // The countdown as shown ("" once the window ended).
  std::string countdown() const;
  bool shown() const;
  // The badge's button.
  void press();

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  void tick();
  void setShown(bool on);
  void startPulse();
  void onMask(bool shown);
  eng::Tween pulse_;
  float tickTime_ = 0;
  eng::Subscription<bool> maskSub_;
};

}  // namespace game
