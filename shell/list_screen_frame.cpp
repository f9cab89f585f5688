/*
 * Lays out the frame that the list screens share and moves its parts. build() creates the nodes
 * and hands them back, and a screen then keeps what it needs and passes it to the other functions,
 * which hold no state of their own and skip nodes that are null. A screen calls enter() once it is
 * set up, setContentHeight() when it knows its list, showShadows() as the scroll changes and
 * leave() on the way out.
 */
#include "shell/list_screen_frame.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/tween.h"
#include "ui/list_room.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/popup_mask.h"

namespace game {

namespace {
// The list area: from 215 under the top edge down to the banner ad (ui/list_room.h).
constexpr float kAreaTop = 215.f;
}  // namespace

ListScreenFrame ListScreenFrame::build(eng::Node& root, std::function<void()> onBack) {
  ListScreenFrame f;
  root.size = eng::Engine::shownCanvas();  // the screen's shape
  const float kW = root.size.x, kH = root.size.y;
  auto background = panel::picture(&root, "bg", "Sprites/bg_start", {0, 0}, {kW, kH});
  background->image->preserveAspect = false;
  f.canvas = panel::child(&root, "Canvas", {0, 0}, {kW, kH});

  // Positions count from the canvas centre with y upwards: on a canvas 1920 high the centre is 960
  // - 215 - 800 = -55, which puts the top edge at 745, 215 under the canvas top.
  f.area = panel::child(f.canvas.get(), "rectS", {0, kH / 2 - kAreaTop - kVisibleHeight / 2}, {kW, kVisibleHeight});
  f.area->clipChildren = true;
  f.area->scroll = eng::ScrollPart{};
  f.content = panel::child(f.area.get(), "cont", {0, 0}, {kW, 0});
  // Anchor and pivot at the top keep the content's upper edge on the area's, so a taller list
  // grows downwards only.
  f.content->anchor = {0.5f, 1.f};
  f.content->pivot = {0.5f, 1.f};

  const float areaTop = kH / 2 - kAreaTop, areaBottom = areaTop - kVisibleHeight;
  f.bottomShadow = panel::picture(f.canvas.get(), "shadowBottom", "Sprites/list_shadow_bottom", {0, areaBottom + 20}, {kW, 40});
  f.bottomShadow->image->preserveAspect = false;
  f.topShadow = panel::picture(f.canvas.get(), "shadowTop", "Sprites/list_shadow_top", {0, areaTop - 20}, {kW, 40});
  f.topShadow->image->preserveAspect = false;
  f.topShadow->setActive(false);

  // The list reaches down to the banner, or to the bottom edge while none is shown.
  auto* room = f.canvas->addBehaviour<ListRoom>();
  room->area = f.area->ref();
  room->bottomShadow = f.bottomShadow->ref();
  room->topGap = kAreaTop;
  room->apply();

  f.titleBar = panel::child(f.canvas.get(), "titlebar", {0, kTitleHiddenY}, {700, 150});
  f.titleBar->anchor = {0.5f, 1.f};
  f.titleBar->setImage("Sprites/ribbon").raycastTarget = false;
  f.title = panel::label(f.titleBar.get(), "title", "", {0, 12}, {560, 100}, 64, palette::kCream, true);

  f.backButton = panel::child(f.canvas.get(), "backbtn", {kBackHiddenX, -10}, {150, 150});
  f.backButton->anchor = {0.f, 1.f};
  f.backButton->pivot = {0.f, 1.f};
  f.backButton->setImage("Sprites/btn_back").preserveAspect = true;
  f.backButton->setButton(std::move(onBack));

  f.mask = PopupMask::build(*f.canvas)->ref().lock();
  return f;
}

// The scroll range is what does not fit: a list 2000 tall in an area of 1600 scrolls 0 to 400, a
// shorter one not at all. The old offset is clamped so that a shrunken list is not left scrolled
// past its end.
void ListScreenFrame::setContentHeight(eng::Node* area, eng::Node* content, float height) {
  if (content) content->size = {area ? area->size.x : eng::Engine::kCanvasWidth, height};
  if (area && area->scroll) {
    area->scroll->maxOffset = std::max(0.f, height - area->size.y);
    area->scroll->offset = std::clamp(area->scroll->offset, 0.f, area->scroll->maxOffset);
  }
}

void ListScreenFrame::enter(eng::Node* titleBar, eng::Node* backButton) {
  if (titleBar) {
    titleBar->position = {0, kTitleHiddenY};
    eng::tween::moveY(titleBar, kTitleShownY, 0.4f).delay(0.4f).ease(eng::Ease::OutBack);
  }
  if (backButton) {
    backButton->position = {kBackHiddenX, -10};
    eng::tween::moveX(backButton, kBackShownX, 0.4f).delay(0.4f).ease(eng::Ease::OutBack);
  }
}

void ListScreenFrame::leave(eng::Node* titleBar, eng::Node* backButton, eng::Node* owner, std::function<void()> then) {
  if (titleBar) {
    // An entrance slide may still be waiting or running; left alive, it would pull the bar back in
    // against the exit.
    eng::tween::killAll(titleBar);
    eng::tween::moveY(titleBar, kTitleHiddenY, 0.3f);
  }
  if (backButton) {
    eng::tween::killAll(backButton);
    eng::tween::moveX(backButton, kBackHiddenX, 0.3f).onComplete(std::move(then));
  } else {
    // Without a back button there is no slide to wait for, so a call delayed by the same 0.3 s
    // still runs `then`.
    eng::tween::delayedCall(owner, 0.3f, std::move(then));
  }
}

// `bottomBorder` is the scroll at the list's end. With 400 the bottom shadow shows below 395; with
// 0, a list that fits, neither shadow shows.
void ListScreenFrame::showShadows(float scroll, float bottomBorder, eng::Node* bottom, eng::Node* top) {
  // Within 5 of either end the list counts as there, as the top one does.
  if (bottom) bottom->setActive(scroll < bottomBorder - 5.f);
  if (top) top->setActive(scroll > 5.f);
}

}  // namespace game
