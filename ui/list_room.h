// Stretches a screen's scrolling list from under its title down to the banner ad, or to the
// screen's bottom edge while no banner is shown (a player who bought coins, a run without ads),
// so a tall screen shows more of the list and nothing of it hides under the strip. The list's
// scroll range and its bottom shadow follow; the list is sized at once and again whenever the
// banner comes or goes.
#pragma once
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

class ListRoom : public eng::Behaviour {
 public:
  // Gap kept between the list and a shown banner.
  static constexpr float kAboveBanner = 15.f;

  eng::NodeRef area;          // the scroll area; its parent is the screen's canvas
  eng::NodeRef bottomShadow;  // kept just over the area's bottom edge
  float topGap = 215;         // from the canvas's top edge to the area's top

  // The gap under the list for a banner of that height (0: none shown).
  static float bottomGap(float bannerHeight) { return bannerHeight > 0 ? bannerHeight + kAboveBanner : 0.f; }

  // Sizes the area for the current banner.
  void apply();
  void start() override;
  void onDestroy() override;

 private:
  eng::Subscription<> changed_;
};

}  // namespace game
