/*
 * Works out how long the player must wait for the next free-coin video and shows the result as a
 * button. refresh() takes the wait from the stored time, update() counts it down in memory, and
 * draw() turns it into one of three states: hidden below 0, ready at 0, a clock above 0. press()
 * acts on that same number, so what a tap does matches what is drawn.
 */
#include "economy/free_coins_button.h"

#include <cstdio>

#include "assets/sound_player.h"
#include "board/board_buttons.h"
#include "config/player_strategy.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/free_coins_popup.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/palette.h"

namespace game {

namespace {
constexpr std::int64_t kClockBackLimit = 4 * 3600;
}

// An unavailable video gives -1 before the stored time is looked at. A missing, unreadable or past
// time gives 0, so a video is offered at once.
int FreeCoinsButton::secondsUntilFreeVideo() {
  if (!RewardedVideo::available(VideoPlacement::FreeCoins)) return -1;
  auto& p = plat::Prefs::shared();
  const std::string stored = p.GetString(keys::kFreeVideoTime);
  if (stored.empty()) return 0;
  const auto next = eng::date::parseDateTime(stored);
  if (!next) {
    eng::log::warn("ads", "stored time of the next free video is unreadable; a video is offered now");
    return 0;
  }
  const auto now = eng::date::now();
  const std::int64_t left = eng::date::secondsBetween(now, *next);
  if (left < 0) return 0;
  const std::int64_t wait = static_cast<std::int64_t>(PlayerStrategy::state().freeVideoMinutes) * 60;
  // A time further ahead than one full wait gives -1. With freeVideoMinutes at 30 the wait is
  // 1800: 5000 seconds left changes nothing in the store, while 20000 exceeds the 14400 limit and
  // stores now plus 1800. This call still returns -1; the next one sees the new time.
  if (left > wait) {
    if (left > kClockBackLimit) p.SetString(keys::kFreeVideoTime, eng::date::toDateTime(eng::date::addSeconds(now, wait)));
    return -1;
  }
  return static_cast<int>(left);
}

std::string FreeCoinsButton::clockText(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[16];
  // Minutes do not roll over into hours: 75 gives "01:15" and 3725 gives "62:05". Even the largest
  // int needs only 11 characters, which fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

FreeCoinsButton* FreeCoinsButton::create(eng::Node& parent, eng::Vec2 position) {
  eng::NodePtr b = parent.addChild(kNodeName);
  b->anchor = {1, 1};
  b->position = position;
  b->size = {230, 96};
  b->setImage("Sprites/btn_wide_orange").sliced = true;
  auto* button = b->addBehaviour<FreeCoinsButton>();
  b->setButton([button] { button->press(); });
  eng::NodePtr coin = b->addChild("Coinicon");
  coin->position = {-70, 2};
  coin->size = {64, 64};
  coin->setImage("Sprites/coin").preserveAspect = true;
  coin->image->raycastTarget = false;
  button->coinIcon = coin->ref();
  eng::NodePtr text = b->addChild("timetext");
  text->position = {20, 2};
  text->size = {180, 70};
  auto& t = text->setText("", 44);
  t.bold = true;
  t.fitBox();
  t.outline = palette::kNavy;
  text->color = palette::kCream;
  button->caption = text->ref();
  b->scale = {0, 0};  // hidden until a free video may be offered
  return button;
}

void FreeCoinsButton::start() {
  videos_ = eng::Subscription<>(RewardedVideo::availabilityChanged(), [this] { refresh(); });
  refresh();
}

// The subscription's callback captures this, so it is dropped before the button is gone.
void FreeCoinsButton::onDestroy() { videos_.reset(); }

// Time spent paused is taken from the stored time rather than from the frame count.
void FreeCoinsButton::onPause(bool paused) {
  if (!paused) refresh();
}

void FreeCoinsButton::refresh() {
  secondsLeft = secondsUntilFreeVideo();
  tick_ = 0;
  draw();
}

void FreeCoinsButton::update(float dt) {
  if (secondsLeft <= 0) return;
  tick_ += dt;
  if (tick_ < 1.f) return;
  // Subtracting keeps the remainder, so 1.02 carries 0.02 into the next second. At most one second
  // is taken per frame; a longer frame is caught up over the following ones.
  tick_ -= 1.f;
  secondsLeft -= 1;
  draw();
}

void FreeCoinsButton::draw() {
  eng::Node* n = node();
  if (!n) return;
  // Shown and hidden through the button itself; its children show the state.
  if (secondsLeft < 0) {
    n->scale = {0, 0};
    if (n->button) n->button->interactable = false;
    return;
  }
  n->scale = {1, 1};
  const bool ready = secondsLeft == 0;
  if (n->button) n->button->interactable = true;
  if (auto c = coinIcon.lock()) c->setActive(ready);
  std::string text;
  if (ready) {
    text = "+" + std::to_string(PlayerStrategy::state().freeVideoCoins);
  } else {
    text = clockText(secondsLeft);
  }
  if (auto t = caption.lock(); t && t->text) t->text->text = text;
}

void FreeCoinsButton::press() {
  if (secondsLeft < 0 || !BoardButtons::wheelFree()) return;
  if (secondsLeft > 0) {
    // Not due yet: the free-coins popup tells how long the wait is.
    FreeCoinsPopup::open();
    return;
  }
  SoundPlayer::playEffect(0);
  SharedState::state().videoPlacement = 2;
  // If no video starts, the state on the button may be out of date, so it is worked out again.
  if (!RewardedVideo::show(VideoPlacement::FreeCoins, nullptr)) refresh();
}

}  // namespace game
