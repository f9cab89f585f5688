/*
 * Decides which popup follows the shop and runs the one that pays coins for a rating.
 * afterShopClosedByBack() either hands over to the free-coins popup or counts one more showing and
 * opens this one, which the template store builds through the registered build(). Both ways out of
 * the popup end in closeAnimated(), and afterCloseAnimation() then hides the node and lowers the
 * mask.
 */
#include "shell/rate_coins_popup.h"

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "economy/free_coins_popup.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "shell/rate_prompt.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using panel::localized;

plat::Prefs& prefs() { return plat::Prefs::shared(); }

eng::NodePtr build() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(RateCoinsPopup::kTemplate, {900, 980});
  auto* p = root->addBehaviour<RateCoinsPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("Rate Us", "Rate Us"), {0, 400}, {620, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  eng::NodePtr stars = panel::child(r, "stars", {0, 250}, {600, 110});
  // The five stars stand 110 apart around the middle of their row: x is -220, -110, 0, 110 and
  // 220.
  for (int i = 0; i < 5; ++i)
    panel::picture(stars.get(), "star" + std::to_string(i + 1), "Sprites/star", {-220.f + 110.f * i, 0}, {100, 100});
  p->coinPoint = panel::picture(r, "coinsIm", "Sprites/coin_pile", {-120, 70}, {240, 190})->ref();
  label(r, "coinstext", "+" + std::to_string(RateCoinsPopup::kRewardCoins), {140, 70}, {300, 120}, 88, palette::kGold,
        true);
  label(r, "content", localized("Ratetext1", "Rate us 5 stars and get 200 coins!"), {0, -110}, {780, 170}, 48,
        palette::kNavy);
  panel::button(r, "ratebtn", "Sprites/btn_wide_green", localized("Rate Now", "Rate Now"), {0, -330}, {560, 140},
                [p] { p->rate(); }, 56);
  return root;
}

}  // namespace

void registerRateCoinsPopup() { TemplateStore::registerPopup(RateCoinsPopup::kTemplate, build); }

void RateCoinsPopup::afterShopClosedByBack() {
  auto& p = prefs();
  const int finished = p.GetInt(SharedState::finishedLevelsKey());
  // For the rated mark only the presence of the key counts, not its value.
  if (finished < kLevelsBeforeAsking || p.HasKey(keys::kRated) || StrategyValues::current().rateGroupA) {
    FreeCoinsPopup::openWithOffer();
    return;
  }
  const bool shownBefore = p.HasKey(keys::kRateCoinsShown);
  const int shown = shownBefore ? p.GetInt(keys::kRateCoinsShown) : 0;
  // The count is raised before each showing: a stored 4 becomes 5 and the popup opens for the
  // fifth time, and a stored 5 leads to the free-coins popup from then on.
  if (shownBefore && shown >= kTimesOffered) {
    FreeCoinsPopup::openWithOffer();
    return;
  }
  // A count below 1 (a broken value) counts as the first time.
  p.SetInt(keys::kRateCoinsShown, saturating::add(shown < 1 ? 0 : shown, 1));
  Popup::openTemplate(kTemplate, 0, true);
}

void RateCoinsPopup::rate() {
  if (rated_ || closing()) return;
  // Set before the payment, so another press on this popup cannot pay again, even while it is
  // closing.
  rated_ = true;
  // "rted" and the coins reach the store together: the popup never asks again and pays once.
  StorePage::open();
  CoinWallet::changeCoins(kRewardCoins);
  auto& p = prefs();
  // The running total of coins given is kept apart from the wallet, and the saturating add stops
  // it at the limit instead of overflowing.
  p.SetInt(keys::kCoinsGiven, saturating::add(p.GetInt(keys::kCoinsGiven), kRewardCoins));
  p.Save();
  eng::log::info("rate", "rated from the shop: " + std::to_string(kRewardCoins) + " coins");
  // Closes directly and not through closeButton(), which would play effect 0 as well.
  closeAnimated(node(), 0);
}

void RateCoinsPopup::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void RateCoinsPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
