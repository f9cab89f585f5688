/*
 * Builds the two variants of the offer popup and runs whichever one is on screen. open() has
 * today's template shown; buildOffer() has by then laid out its nodes and kept references to the
 * ones that change. start() decides which of those parts are visible, and update() copies the
 * badge's countdown each frame until that text comes back empty. The popup leaves either through
 * closeAnimated() or by shrinking away, and both ways end with the node inactive and the dimming
 * mask down.
 */
#include "economy/daily_offer_popup.h"

#include "assets/sound_player.h"
#include "config/player_strategy.h"
#include "core/shared_state.h"
#include "economy/offer_badge.h"
#include "economy/special_offer.h"
#include "economy/store_hooks.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

bool storeAvailable() { return static_cast<bool>(storeHooks().buyPack); }

// packIndex counts from 0 while pack numbers count from 1, so pack 19 arrives here as 18, the last
// index accepted. True means only that the store was asked, not that a purchase went through.
bool buyFromStore(int packIndex) {
  if (packIndex < 0 || packIndex > 18) {
    eng::log::warn("offer", "pack index " + std::to_string(packIndex) + " is outside the catalogue; nothing bought");
    return false;
  }
  auto& buy = storeHooks().buyPack;
  if (!buy) {
    eng::log::warn("offer", "no store to buy pack index " + std::to_string(packIndex) + " from");
    return false;
  }
  buy(packIndex);
  return true;
}

// The touch test comes first, so a tap with a second finger down makes no click either. From the
// badge the popup opens even with no store or no time left; only opening by itself is held to
// those two conditions.
bool DailyOfferPopup::open(bool fromBadge) {
  eng::Engine* engine = eng::Engine::get();
  if (engine && engine->input().touchCount() > 1) return false;
  if (fromBadge) {
    SoundPlayer::playEffect(0);
  } else if (!storeAvailable() || SpecialOffer::secondsLeft() <= 0) {
    // Opening by itself is for an offer that can be bought now.
    return false;
  }
  const char* name = SpecialOffer::todayPopup();
  Popup::openTemplate(name, 0, true);
  return Popup::popupNamed(name) != nullptr;
}

void DailyOfferPopup::start() {
  const bool noLimit = SpecialOffer::windowSeconds() == 0;
  // The countdown text comes from the badge, so without one the block would stay blank; it is
  // hidden then, as it is for an offer without a time limit.
  panel::setShown(countdownBlock, !noLimit && OfferBadge::current());
  panel::setText(message, localized(SpecialOffer::messageKey()));
  if (SpecialOffer::payingPlayer()) panel::setShown(extraText, false);
  // Without a store the price is told, not offered.
  panel::setShown(buyButton, storeAvailable());
  // The label sits at the same spot as the buy button, so exactly one of the two may be visible.
  panel::setShown(priceLabel, !storeAvailable());
  // Fills in the countdown before the first frame, and starts the ending at once if the window is
  // already over.
  update(0);
}

void DailyOfferPopup::update(float) {
  if (ending_ || closing()) return;
  OfferBadge* badge = OfferBadge::current();
  // Without a badge (or without a time limit) there is no countdown to follow.
  if (!badge || SpecialOffer::windowSeconds() == 0) return;
  const std::string text = badge->countdown();
  panel::setText(countdownText, text);
  if (!text.empty()) return;
  // The window ended: the offer goes.
  ending_ = true;
  // ending_ is set before the tween starts, so later frames return early and only one shrink runs.
  // This path does not go through closeAnimated(), so the callback itself does what
  // afterCloseAnimation() does for the other one.
  if (eng::Node* n = node())
    eng::tween::scaleTo(n, {0, 0}, 0.3f).unscaled().onComplete([this] {
      if (eng::Node* own = node()) own->setActive(false);
      SharedState::showDimmingMask(false);
    });
}

// The guard keeps a tap during closing or shrinking from asking the store again. The popup closes
// whatever buyFromStore() returns.
void DailyOfferPopup::buy() {
  if (closing() || ending_) return;
  SoundPlayer::playEffect(0);
  buyFromStore(packIndex);
  closeAnimated(node(), 0);
}

void DailyOfferPopup::closeButton() {
  if (closing() || ending_) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void DailyOfferPopup::onBackKey() { closeButton(); }

void DailyOfferPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

namespace {

// With twenty set, the values are fixed; otherwise they come from the strategy state, and a number
// that is not positive falls back to a default: offerCoins of 0 gives 1000, offerPrice of 0 gives
// 1.99. offerExtra falls back only when it is absent.
eng::NodePtr buildOffer(const char* name, bool twenty) {
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(name, {960, 1200});
  auto* p = root->addBehaviour<DailyOfferPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("SpecialOfferTitle"), {0, 505}, {640, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });

  const auto& offer = PlayerStrategy::state();
  const int pack = twenty ? SpecialOffer::kTwentyPack : SpecialOffer::todayPack();
  p->packIndex = pack - 1;
  const int coins = twenty ? 10000 : offer.offerCoins > 0 ? offer.offerCoins : 1000;
  const float price = twenty ? 1.99f : offer.offerPrice > 0 ? offer.offerPrice : 1.99f;
  const float oldPrice = twenty ? 39.99f : offer.offerOldPrice > 0 ? offer.offerOldPrice : 3.99f;
  const std::string extra = twenty ? std::string("1900") : offer.offerExtra.value_or("100");

  picture(r, "coinsIm", "Sprites/coin_pile", {0, 250}, {380, 300});
  eng::NodePtr tag = picture(r, "ADS", "Sprites/offer_burst", {-300, 360}, {220, 220});
  p->extraText = tag;
  // The label hangs under the burst picture, so hiding extraText in start() removes both.
  label(tag.get(), "extra", "+" + extra + "%", {0, 0}, {150, 70}, 44, palette::kCream, true);
  eng::NodePtr coinRow = label(r, "coinstext", plat::text::format("{0}", coins), {40, 40}, {420, 110}, 88,
                               palette::kGold, true);
  picture(coinRow.get(), "coin", "Sprites/coin", {-165, 0}, {90, 90});
  p->coinsText = coinRow;
  eng::NodePtr old = label(r, "oldprice", SpecialOffer::priceText(oldPrice), {0, -70}, {300, 70}, 48, palette::kNavy);
  eng::NodePtr strike = panel::child(old.get(), "line", {0, 0}, {220, 8});
  strike->setImage("Sprites/progress_fill").raycastTarget = false;
  strike->color = eng::Color::rgb(0xE84855);
  strike->rotation = 8;
  p->oldPriceText = old;
  p->message = label(r, "content", "", {0, -190}, {820, 150}, 44, palette::kNavy);
  eng::NodePtr block = panel::child(r, "timeP", {0, -315}, {420, 80});
  block->setImage("Sprites/word_tile").sliced = true;
  p->countdownText = label(block.get(), "time", "", {0, 2}, {380, 64}, 46, palette::kNavy);
  p->countdownBlock = block;
  eng::NodePtr buy = panel::button(r, "buybtn", "Sprites/btn_wide_green", SpecialOffer::priceText(price), {0, -465},
                                   {500, 160}, [p] { p->buy(); }, 64);
  p->buyButton = buy;
  p->priceText = buy;
  p->priceLabel = label(r, "price", SpecialOffer::priceText(price), {0, -465}, {400, 90}, 64, palette::kNavy);
  return root;
}

}  // namespace

eng::NodePtr buildDailyOffer() { return buildOffer(SpecialOffer::kPopup, false); }
eng::NodePtr buildDailyOfferTwenty() { return buildOffer(SpecialOffer::kPopupTwenty, true); }

}  // namespace game
