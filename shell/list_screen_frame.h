// What the pack list and the level list share: the screen frame (background, title bar, back
// button, the scrolling list area with its content and its two edge shadows, the dimming mask),
// the entrance and exit slides of the title bar and the back button, and the edge shadows that
// show while there is more list above or below.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"

namespace game {

struct ListScreenFrame {
  static constexpr float kVisibleHeight = 1600.f;
  static constexpr float kTitleShownY = -70.f, kTitleHiddenY = 85.f;
  static constexpr float kBackShownX = 10.f, kBackHiddenX = -140.f;

  eng::NodePtr canvas, titleBar, title, backButton, area, content, bottomShadow, topShadow, mask;

  // Builds the frame under `root`; the back button runs `onBack`.
  static ListScreenFrame build(eng::Node& root, std::function<void()> onBack);
  // Sizes the content and the scroll range for a list `height` tall.
  static void setContentHeight(eng::Node* area, eng::Node* content, float height);

  // Slides the title bar and the back button in.
  static void enter(eng::Node* titleBar, eng::Node* backButton);
  // Slides them out; `then` runs when the back button has left.
  static void leave(eng::Node* titleBar, eng::Node* backButton, eng::Node* owner, std::function<void()> then);
  // The bottom shadow while the scroll is more than 5 before `bottomBorder`, the top one past 5.
  static void showShadows(float scroll, float bottomBorder, eng::Node* bottom, eng::Node* top);
};

}  // namespace game
