#include "economy/level_offer_popup.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/daily_offer_popup.h"
#include "economy/special_offer.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

namespace {

bool openNamed(const char* name) {
  Popup::openTemplate(name, 0, true);
  return Popup::popupNamed(name) != nullptr;
}

}  // namespace

bool LevelOfferPopup::openLevelOffer() {
  // Counted whether or not a store is connected; an offer that cannot be bought stays closed.
  if (!SpecialOffer::levelOfferDue() || !storeAvailable()) return false;
  return openNamed(SpecialOffer::kLevelOfferPopup);
}

bool LevelOfferPopup::openTwentyOffer() {
  if (!SpecialOffer::twentyOfferDue() || !storeAvailable()) return false;
  return openNamed(SpecialOffer::kTwentyOfferPopup);
}

void LevelOfferPopup::start() {
  // Without a store the price is told, not offered.
  panel::setShown(buyButton, storeAvailable());
  panel::setShown(priceLabel, !storeAvailable());
}

void LevelOfferPopup::buy() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  buyFromStore(packIndex);
  closeAnimated(node(), 0);
}

void LevelOfferPopup::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void LevelOfferPopup::onBackKey() { closeButton(); }

void LevelOfferPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

namespace {

eng::NodePtr buildOffer(const char* name, int packIndex, int coins, const char* oldPrice, const char* extra) {
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(name, {960, 1100});
  auto* p = root->addBehaviour<LevelOfferPopup>();
  p->packIndex = packIndex;
  eng::Node* r = root.get();
  label(r, "title", localized("SpecialOfferTitle"), {0, 455}, {640, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  picture(r, "coinsIm", "Sprites/coin_pile", {0, 200}, {380, 300});
  eng::NodePtr tag = picture(r, "ADS", "Sprites/offer_burst", {-300, 320}, {220, 220});
  label(tag.get(), "extra", std::string("+") + extra + "%", {0, 0}, {150, 70}, 44, palette::kCream, true);
  eng::NodePtr coinRow =
      label(r, "coinstext", plat::text::format("{0}", coins), {40, -10}, {420, 110}, 88, palette::kGold, true);
  picture(coinRow.get(), "coin", "Sprites/coin", {-165, 0}, {90, 90});
  eng::NodePtr old = label(r, "oldprice", oldPrice, {0, -120}, {300, 70}, 48, palette::kNavy);
  eng::NodePtr strike = panel::child(old.get(), "line", {0, 0}, {220, 8});
  strike->setImage("Sprites/progress_fill").raycastTarget = false;
  strike->color = eng::Color::rgb(0xE84855);
  strike->rotation = 8;
  p->buyButton = panel::button(r, "buybtn", "Sprites/btn_wide_green", localized("NOW") + " $ 1.99", {0, -330},
                               {560, 160}, [p] { p->buy(); }, 60);
  p->priceLabel = label(r, "price", "$ 1.99", {0, -330}, {400, 90}, 64, palette::kNavy);
  return root;
}

}  // namespace

eng::NodePtr buildLevelOffer() { return buildOffer(SpecialOffer::kLevelOfferPopup, SpecialOffer::kLevelOfferPackIndex, 1000, "$ 3.99", "100"); }
eng::NodePtr buildTwentyOffer() { return buildOffer(SpecialOffer::kTwentyOfferPopup, SpecialOffer::kTwentyPack - 1, 10000, "$ 39.99", "1900"); }

}  // namespace game
