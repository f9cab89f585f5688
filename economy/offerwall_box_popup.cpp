/*
 * Builds the treasure box popup and pays its coins out through Offerwall. The box picture and the
 * Open button both lead to openBox(), which takes the amount from OfferwallState::boxCoins and
 * calls payOut(); if that refuses, the popup closes without showing coins. Opening, refusal and
 * Back all end in closeAnimated(), and afterCloseAnimation() then releases boxOffered so that
 * another box can be offered.
 */
#include "economy/offerwall_box_popup.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "economy/offerwall.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using panel::localized;

eng::NodePtr build() {
  eng::NodePtr root = panel::popupRoot(OfferwallBoxPopup::kTemplate, {880, 1000});
  auto* p = root->addBehaviour<OfferwallBoxPopup>();
  eng::Node* r = root.get();
  panel::label(r, "title", plat::text::toUpper(localized("Free")), {0, 400}, {700, 110}, 76, palette::kGold, true);
  p->backButton = panel::closeButton(r, [p] { p->back(); })->ref();
  eng::NodePtr box = panel::picture(r, "box", "Sprites/treasure_closed", {0, 90}, {380, 380});
  box->image->raycastTarget = true;
  box->setButton([p] { p->openBox(); });
  p->box = box->ref();
  // A child of the box, so its position is relative to the box picture.
  eng::NodePtr coin = panel::picture(box.get(), "coin", "Sprites/coin", {50, 50}, {120, 120});
  coin->setActive(false);
  p->coin = coin->ref();
  eng::NodePtr coins = panel::label(r, "coinstext", "", {0, -170}, {500, 100}, 76, palette::kGold, true);
  coins->setActive(false);
  p->coinsText = coins->ref();
  p->openButton = panel::button(r, "openbtn", "Sprites/btn_wide_green", plat::text::toUpper(localized("Open")),
                                {0, -360}, {460, 150}, [p] { p->openBox(); }, 60)
                      ->ref();
  return root;
}

}  // namespace

void registerOfferwallBoxPopup() { TemplateStore::registerPopup(OfferwallBoxPopup::kTemplate, build); }

void OfferwallBoxPopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void OfferwallBoxPopup::start() { pulse(); }

void OfferwallBoxPopup::pulse() {
  auto b = box.lock();
  if (!b) return;
  pulse_ = eng::tween::sequence(b.get());
  // One round takes 0.9 s and ends at scale 1, so the next begins without a jump.
  pulse_.append(eng::tween::scaleTo(b.get(), 1.05f, 0.3f).ease(eng::Ease::Linear))
      .append(eng::tween::scaleTo(b.get(), 0.95f, 0.3f).ease(eng::Ease::Linear))
      .append(eng::tween::scaleTo(b.get(), 1.f, 0.3f).ease(eng::Ease::Linear))
      .loops(-1);
}

void OfferwallBoxPopup::openBox() {
  if (opened || closing()) return;
  const int coins = Offerwall::state().boxCoins;
  Offerwall* wall = Offerwall::current();
  auto b = box.lock();
  SoundPlayer::playEffect(0);
  opened = true;  // a second tap can never pay again
  if (auto o = openButton.lock(); o && o->button) o->button->interactable = false;
  if (b && b->button) b->button->interactable = false;
  // payOut() refuses when an earlier spend is unconfirmed or the amount is not positive; the popup
  // then closes at once.
  if (!wall || !wall->payOut(coins, b.get())) {
    closeAnimated(node(), 0);
    return;
  }
  // The endless pulse has to stop first, or it would overwrite the scale set below.
  pulse_.kill();
  if (b) {
    b->scale = {1, 1};
    b->setImage("Sprites/treasure_open");
  }
  panel::setText(coinsText, "+ " + std::to_string(coins));
  panel::setShown(coinsText, true);
  panel::setShown(openButton, false);
  panel::setShown(backButton, false);
  if (auto c = coin.lock()) {
    c->setActive(true);
    c->color.a = 0;
    eng::Node* cn = c.get();
    // The same value drives fade and rise: at 0.5 the coin is half visible at height 100, and it
    // ends at 150. This takes 1 s, so it is finished before the close begins at 1.5 s.
    eng::tween::value(cn, 0.f, 1.f, 1.f, [cn](float alpha) {
      cn->color.a = alpha;
      cn->position = {50, 50 + 100 * alpha};
    });
  }
  closeAnimated(node(), 1.5f);
}

void OfferwallBoxPopup::back() {
  // Once the box is opened, Back is ignored, so the back key cannot cut the coin display short.
  if (opened || closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void OfferwallBoxPopup::afterCloseAnimation() {
  CoinWallet::finishCurrentAnimations();
  // Until this is cleared, onBalance() starts no further box.
  Offerwall::state().boxOffered = false;
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
