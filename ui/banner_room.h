// Keeps a screen's bottom parts clear of the banner ad: while a banner is shown along the bottom
// edge, the raised parts move up by its height and the squeezed part (the letter wheel's area)
// also shrinks by it, keeping its top edge, so nothing of the board hides under the strip. When
// the banner goes (a purchase), everything returns to where the screen put it.
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/node.h"

namespace game {

class BannerRoom : public eng::Behaviour {
 public:
  // A part moved up by the banner's height.
  void raise(eng::Node* node);
  // A part that keeps its top edge and gives up the banner's height at its bottom (scaled).
  void squeeze(eng::Node* node);
  // Applies the current banner height (also when it changes).
  void apply();

  void start() override;
  void onDestroy() override;

 private:
  struct Moved {
    eng::NodeRef node;
    eng::Vec2 position;
    eng::Vec2 scale;
    bool squeezed = false;
  };
  std::vector<Moved> parts_;
  eng::Subscription<> changed_;
};

}  // namespace game
