/*
 * Shows the scheduled gift and turns one tap or the back key into its payment. offer() gets the
 * offer from GiftSchedule and opens the template; start(), takeGift() and onBackKey() then go back
 * to the stored offer, so the popup keeps no amount of its own. taken_ blocks a second payment and
 * closing() a second close, and both ways out run through close().
 */
#include "progress/gift_popup.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "platform/text.h"
#include "progress/gift_schedule.h"
#include "progress/seven_day_box.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/popup_mask.h"

namespace game {

using panel::localized;

namespace {

constexpr const char* kClosedGift = "Sprites/gift_closed";
constexpr const char* kOpenGift = "Sprites/gift_open";
constexpr eng::Color kMaskColor{0.f, 0.f, 0.f, 0.50980395f};

}  // namespace

bool GiftPopup::offer() {
  // Asked before offerNow(), which can store an offer and move the gift day; behind another popup
  // nothing is written.
  if (Popup::anyOpen()) return false;
  const auto offered = GiftSchedule::offerNow();
  if (!offered) return false;
  Popup::openTemplate(kTemplate, kOpenDelay, true);
  // The offer is already stored unpaid here, so if the panel did not appear, a later offerNow()
  // can return the same one.
  if (Popup::popupNamed(kTemplate) == nullptr) return false;
  // A regular gift puts the seven-day box off: not both in the same moment.
  if (!offered->welcome) SevenDayBox::holdUntilNextCheck();
  return true;
}

void GiftPopup::start() {
  if (eng::Node* mask = SharedState::dimmingMask()) mask->color = kMaskColor;
  const auto open = GiftSchedule::lastOffer();
  const bool welcome = open && open->welcome;
  panel::setText(content, localized(welcome ? "Giftcontent1" : "Giftcontent"));
  panel::setShown(amountText, false);
  if (auto g = gift.lock()) {
    pulse_ = eng::tween::sequence(g.get())
                 .append(eng::tween::scaleTo(g.get(), kPulseSize, kPulseTime).ease(eng::Ease::Linear))
                 .append(eng::tween::scaleTo(g.get(), eng::Vec2{1, 1}, kPulseTime).ease(eng::Ease::Linear))
                 .loops(-1);
  }
}

// Killing the tween can leave the gift at a scale between 1 and 1.1, so it is set back to 1 by
// hand.
void GiftPopup::stopPulse() {
  pulse_.kill();
  if (auto g = gift.lock()) {
    g->scale = {1, 1};
    if (g->button) g->button->interactable = false;
  }
}

void GiftPopup::showAmount(int coins) {
  panel::setText(amountText, plat::text::format(localized("giftcoin"), coins));
  panel::setShown(amountText, true);
}

void GiftPopup::takeGift() {
  if (taken_ || closing()) return;
  taken_ = true;
  SoundPlayer::playEffect(0);
  stopPulse();
  auto g = gift.lock();
  if (g) g->setImage(kOpenGift);
  const auto open = GiftSchedule::lastOffer();
  const int paid = GiftSchedule::take(g ? g.get() : nullptr);
  // take() returns 0 when nothing was owed or the offer held 0 coins; the label then falls back to
  // the stored amount, or to 0 without a record.
  showAmount(paid > 0 ? paid : (open ? open->coins : 0));
  closeTimer_ = eng::tween::delayedCall(node(), kCloseAfterTap, [this] { close(); });
}

void GiftPopup::close() {
  if (closing()) return;
  // The back key can arrive within the 1.5 s after a tap, while the timer from takeGift() is still
  // pending.
  closeTimer_.kill();
  SoundPlayer::playEffect(0);
  CoinWallet::finishCurrentAnimations();
  stopPulse();
  closeAnimated(node(), 0);
}

void GiftPopup::onBackKey() {
  if (closing()) return;
  if (!taken_) {
    // Leaving before the tap still pays the gift, at once and without a flight.
    taken_ = true;
    stopPulse();
    GiftSchedule::take(nullptr);
    CoinWallet::finishCurrentAnimations();
  }
  close();
}

// The mask comes from SharedState, not from this popup, so the colour start() gave it is undone
// here.
void GiftPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (eng::Node* mask = SharedState::dimmingMask()) mask->color = PopupMask::kDefaultColor;
}

eng::NodePtr buildGiftPopup() {
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(GiftPopup::kTemplate, {860, 1000});
  auto* p = root->addBehaviour<GiftPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("GiftTitle"), {0, 400}, {700, 110}, 72, palette::kGold, true);
  p->content = label(r, "content", "", {0, 250}, {720, 170}, 48, palette::kNavy);
  eng::NodePtr g = picture(r, "giftiamge", kClosedGift, {0, -40}, {360, 360});
  g->image->raycastTarget = true;
  g->setButton([p] { p->takeGift(); });
  p->gift = g;
  p->amountText = label(r, "gifttext", "", {0, -330}, {720, 110}, 60, palette::kGold, true);
  return root;
}

}  // namespace game
