#include "economy/free_coins_reward_popup.h"

#include "assets/sound_player.h"
#include "config/player_strategy.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "core/statistics.h"
#include "economy/coin_wallet.h"
#include "engine/engine.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using palette::kCream;
using palette::kGold;

using panel::localized;

// The popup's wide buttons: 600 x 150, a cream outlined caption.
eng::NodePtr button(eng::Node* parent, const char* name, const char* sprite, eng::Vec2 pos, const std::string& caption,
                    std::function<void()> onClick) {
  return panel::button(parent, name, sprite, caption, pos, {600, 150}, std::move(onClick), 56);
}

eng::NodePtr label(eng::Node* parent, const char* name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color) {
  return panel::label(parent, name, text, pos, size, fontSize, color, true);
}

eng::NodePtr build() {
  eng::NodePtr root = eng::Node::create(FreeCoinsRewardPopup::kTemplate);
  root->size = {880, 860};
  root->setImage("Sprites/popup_bg").sliced = true;
  // The click handlers below capture this raw pointer; the behaviour sits on the root that also
  // holds the buttons.
  auto* p = root->addBehaviour<FreeCoinsRewardPopup>();
  eng::Node* r = root.get();
  eng::NodePtr coin = r->addChild("coin");
  coin->position = {0, 200};
  coin->size = {220, 220};
  coin->setImage("Sprites/coin").preserveAspect = true;
  coin->image->raycastTarget = false;
  p->coinPoint = coin->ref();
  p->coinsText = label(r, "coins", "", {0, 20}, {700, 120}, 96, kGold)->ref();
  p->collectButton = button(r, "collectbtn", "Sprites/btn_wide_green", {0, -150}, localized("COLLECT", "COLLECT"),
                            [p] { p->collect(); })->ref();
  p->watchButton = button(r, "watchbtn", "Sprites/btn_wide_orange", {0, -320}, localized("Video", "Watch Video"),
                          [p] { p->collectAndWatch(); })->ref();
  return root;
}

}  // namespace

// open() asks for the popup by this template name, so the registration has to come first.
void registerFreeCoinsRewardPopup() { TemplateStore::registerPopup(FreeCoinsRewardPopup::kTemplate, build); }

void FreeCoinsRewardPopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void FreeCoinsRewardPopup::start() {
  // The amount is kept from here on, so the number shown is the number granted even if the
  // strategy changes meanwhile.
  coins = PlayerStrategy::state().freeVideoCoins;
  if (auto t = coinsText.lock(); t && t->text) t->text->text = "+" + std::to_string(coins);
  // A video that loads while the popup is open makes the watch button appear, and one that is lost
  // hides it.
  videos_ = eng::Subscription<>(RewardedVideo::availabilityChanged(), [this] { refreshWatchButton(); });
  refreshWatchButton();
}

void FreeCoinsRewardPopup::refreshWatchButton() {
  // Once the coins are granted, a later availability change must not bring the button back.
  const bool usable = !granted && RewardedVideo::available(VideoPlacement::FreeCoins);
  if (auto b = watchButton.lock()) {
    b->setActive(usable);
  }
}

void FreeCoinsRewardPopup::grant(bool animated) {
  if (granted) return;
  // The flag is set before any coin moves, so a second press or the back key finds the grant done.
  granted = true;
  for (const auto* ref : {&collectButton, &watchButton})
    if (auto b = ref->lock(); b && b->button) b->button->interactable = false;
  if (animated) {
    auto from = coinPoint.lock();
    CoinWallet::grantCoins(coins, from.get(), 0.f);
  } else {
    CoinWallet::changeCoins(coins);
  }
}

void FreeCoinsRewardPopup::collect(bool button) {
  if (granted) return;
  if (button && RewardedVideo::available(VideoPlacement::FreeCoins)) Statistics::reportClaimButton(false);
  SoundPlayer::playEffect(0);
  grant(true);
  closeAnimated(node(), 1.5f);
}

void FreeCoinsRewardPopup::collectAndWatch() {
  if (granted || !RewardedVideo::available(VideoPlacement::FreeCoins)) return;
  Statistics::reportClaimButton(true);
  SoundPlayer::playEffect(0);
  grant(false);
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
  RewardedVideo::show(VideoPlacement::FreeCoins, nullptr);
}

void FreeCoinsRewardPopup::afterCloseAnimation() {
  // Coins still in the air end here, and the counter jumps to the stored total.
  CoinWallet::finishCurrentAnimations();
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
