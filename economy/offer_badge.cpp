/*
 * Builds the offer tag, keeps its countdown running and opens the daily offer when it is tapped.
 * refresh() takes the remaining seconds from SpecialOffer and picks one of three states: shown
 * without a countdown, hidden, or counting. While counting, update() gathers frame time and tick()
 * writes and lowers secondsLeft until it hides the body. The mask event of SharedState, through
 * onMask(), switches the pulse and the sparkles.
 */
#include "economy/offer_badge.h"

#include "assets/sound_player.h"
#include "board/board_buttons.h"
#include "core/shared_state.h"
#include "economy/daily_offer_popup.h"
#include "economy/special_offer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "ui/palette.h"

namespace game {

OfferBadge* OfferBadge::create(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 position) {
  eng::NodePtr root = parent.addChild(kNodeName);
  root->anchor = anchor;
  root->position = position;
  root->size = {170, 200};
  auto* badge = root->addBehaviour<OfferBadge>();
  eng::NodePtr body = root->addChild("body");
  body->size = root->size;
  eng::NodePtr glow = body->addChild("lizi");
  glow->size = {200, 200};
  glow->position = {0, 20};
  glow->setImage("Sprites/particle_dot").raycastTarget = false;
  eng::NodePtr tag = body->addChild("Imagetran");
  tag->position = {0, 20};
  tag->size = {150, 150};
  tag->setImage("Sprites/offer_tag").preserveAspect = true;
  tag->setButton([badge] { badge->press(); });
  eng::NodePtr time = body->addChild("timeText");
  time->position = {0, -78};
  time->size = {170, 50};
  auto& t = time->setText("", 38);
  t.bold = true;
  t.fitBox();
  t.outline = palette::kNavy;
  time->color = palette::kCream;
  badge->body = body->ref();
  badge->tag = tag->ref();
  badge->timeText = time->ref();
  badge->sparkles = glow->ref();
  // Only the body is hidden; the behaviour sits on the root, so a later refresh() can show the
  // badge again.
  body->setActive(false);
  return badge;
}

void OfferBadge::awake() { makeCurrent(); }

void OfferBadge::start() {
  maskSub_ = eng::Subscription<bool>(SharedState::state().onMaskShown, [this](bool on) { onMask(on); });
  refresh();
  startPulse();
}

void OfferBadge::onDestroy() {
  // The handler captures this, so the subscription must end with the badge.
  maskSub_.reset();
  pulse_.kill();
  releaseCurrent();
}

void OfferBadge::onPause(bool paused) {
  if (auto t = tag.lock()) t->scale = kPulseSmall;
  if (paused) return;
  // With the flag cleared, refresh() restarts the count with an immediate tick, so the new time
  // does not wait for the next full second.
  counting = false;
  refresh();
}

void OfferBadge::refresh() {
  auto& p = plat::Prefs::shared();
  if (!p.HasKey(keys::kLowCoinsOfferEnd)) p.SetString(keys::kLowCoinsOfferEnd, eng::date::toDateTime(eng::date::now()));
  const int left = SpecialOffer::secondsLeft();
  secondsLeft = left;
  const bool noLimit = SpecialOffer::windowSeconds() == 0;
  if (noLimit) {
    // An offer without a time limit: always on, no countdown.
    counting = false;
    setShown(true);
    if (auto t = timeText.lock()) t->setActive(false);
    return;
  }
  if (auto t = timeText.lock()) t->setActive(true);
  if (left <= 0) {
    counting = false;
    setShown(false);
    return;
  }
  // A refresh during a count replaces only secondsLeft; the new value appears at the next tick and
  // the one-second rhythm goes on.
  if (!counting) {
    counting = true;
    tickTime_ = 0;
    setShown(true);
    tick();
  }
}

void OfferBadge::update(float dt) {
  if (!counting) return;
  tickTime_ += dt;
  // A long frame is caught up: 2.5 gathered seconds give two ticks and leave 0.5. counting is
  // tested again because a tick can end the count.
  while (counting && tickTime_ >= 1.f) {
    tickTime_ -= 1.f;
    tick();
  }
}

// Writes the value first, then lowers it: from 3 the texts are for 3, 2 and 1, and the fourth
// call, three seconds after the first, hides the badge.
void OfferBadge::tick() {
  auto text = timeText.lock();
  if (secondsLeft <= 0) {
    if (text && text->text) text->text->text.clear();
    counting = false;
    setShown(false);
    return;
  }
  if (text && text->text) text->text->text = SpecialOffer::countdownText(secondsLeft);
  secondsLeft -= 1;
}

std::string OfferBadge::countdown() const {
  auto text = timeText.lock();
  return text && text->text && shown() ? text->text->text : std::string();
}

bool OfferBadge::shown() const {
  auto b = body.lock();
  return b && b->activeSelf();
}

void OfferBadge::setShown(bool on) {
  if (auto b = body.lock()) b->setActive(on);
}

void OfferBadge::startPulse() {
  auto t = tag.lock();
  if (!t) return;
  // An earlier endless pulse would go on scaling the same tag beside the new one.
  pulse_.kill();
  t->scale = kPulseSmall;
  pulse_ = eng::tween::scaleTo(t.get(), kPulseBig, 0.5f).ease(eng::Ease::InOutSine).loops(-1, eng::LoopType::Yoyo);
}

void OfferBadge::onMask(bool shown) {
  if (auto s = sparkles.lock()) s->setActive(!shown);
  if (shown) {
    pulse_.kill();
    if (auto t = tag.lock()) t->scale = kPulseSmall;
  } else {
    startPulse();
  }
}

void OfferBadge::press() {
  if (!BoardButtons::wheelFree()) return;
  DailyOfferPopup::open(true);
}

}  // namespace game
