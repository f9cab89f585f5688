/*
 * Sells the meaning of one grid word. open() puts the word and its hidden positions into the
 * shared DictionaryState and opens either the meaning itself or this prompt, which start() fills
 * from that state. buy() and closeButton() open nothing themselves: they choose followUp and start
 * the closing animation, and afterCloseAnimation() then opens what was chosen. videoPaid() comes
 * in from outside the prompt and relies on the word still remembered in the state.
 */
#include "progress/meaning_purchase.h"

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/bought_meanings.h"
#include "progress/dictionary_hooks.h"
#include "progress/meaning_panel.h"
#include "progress/meaning_store.h"
#include "ui/panel_parts.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }
}  // namespace

// Works on UTF-32 so that a position counts letters and not bytes; "★" alone takes three bytes in
// UTF-8. "CAT" with {0, 2} becomes "★A★", and a position outside the word is ignored.
std::string MeaningPurchase::starred(const std::string& word, const std::vector<int>& hidden) {
  std::u32string letters = plat::text::toU32(word);
  for (int i : hidden)
    if (i >= 0 && i < static_cast<int>(letters.size())) letters[static_cast<std::size_t>(i)] = U'★';
  return plat::text::toUtf8(letters);
}

int MeaningPurchase::price(int hiddenLetters) { return StrategyValues::current().definitionPrice(hiddenLetters); }

void MeaningPurchase::open(const std::string& word, const std::vector<int>* hidden) {
  auto& s = state();
  if (!hidden) {
    // The tutorial's free lookup.
    s.word = word;
    BoughtMeanings::add(word);
    // No positions were passed, so the ones already in the state go along.
    MeaningPanel::open(word, s.hidden);
    return;
  }
  if (BoughtMeanings::has(word)) {
    s.word = word;
    s.hidden = *hidden;
    MeaningPanel::open(word, *hidden);
    return;
  }
  // start() reads both from the state, so they are set before the prompt opens.
  s.word = word;
  s.hidden = *hidden;
  Popup::openTemplate(kTemplate, 0, true);
}

void MeaningPurchase::videoPaid() {
  auto& s = state();
  if (MeaningStore::find(s.word)) BoughtMeanings::add(s.word);
  prefs().flush();
  MeaningPanel::open(s.word, s.hidden);
}

bool MeaningPurchase::canBeFree() const {
  return state().hidden.empty() && prefs().GetInt(keys::kFreeLookups) > 0;
}

void MeaningPurchase::start() {
  const auto& s = state();
  panel::setText(question, "Do you want to see the definition of \"" + starred(s.word, s.hidden) + "\"?");
  prefs().SetInt(keys::kDictionaryTutorial, 1);
  // Kept for the life of the prompt: buy() checks and charges the same number that the label
  // shows.
  cost = price(static_cast<int>(s.hidden.size()));
  const bool known = MeaningStore::find(s.word) != nullptr;
  panel::setShown(noEntryText, !known);
  panel::setShown(buyButton, known);
  panel::setShown(shortText, false);
  const bool free = canBeFree();
  panel::setShown(priceGroup, !free);
  panel::setShown(freeText, free);
  panel::setText(priceText, std::to_string(cost));
  if (!known) eng::log::info("meaning", "no meaning of '" + s.word + "' in the document; nothing to buy");
}

void MeaningPurchase::buy() {
  // bought_ and closing() stop repeated taps, so one prompt charges at most once.
  if (bought_ || closing()) return;
  SoundPlayer::playEffect(0);
  const auto& s = state();
  if (!MeaningStore::find(s.word)) {
    // Nothing to buy: close without charge.
    followUp = FollowUp::None;
    closeAnimated(node(), 0);
    return;
  }
  const bool free = canBeFree();
  // With 40 coins and a cost of 50 nothing is bought. bought_ is still false then, so a prompt
  // that stays open with the short-of-coins text lets the player try again.
  if (!free && CoinWallet::balance() < cost) {
    auto& shop = dictionaryHooks().openShop;
    if (shop) {
      followUp = FollowUp::Shop;
      closeAnimated(node(), 0);
    } else {
      // No shop to send the player to: say why nothing was bought.
      panel::setShown(shortText, true);
    }
    return;
  }
  bought_ = true;
  followUp = FollowUp::MeaningPanel;
  // The word and its payment reach the store in one commit.
  if (!BoughtMeanings::add(s.word)) {
    // The list of bought words cannot grow (the store refused it): shown, but not charged.
    eng::log::warn("meaning", "the bought words cannot be stored; '" + s.word + "' is shown without charge");
  } else if (free) {
    prefs().SetInt(keys::kFreeLookups, prefs().GetInt(keys::kFreeLookups) - 1);
  } else {
    CoinWallet::changeCoins(-cost);
  }
  prefs().flush();
  closeAnimated(node(), 0);
}

void MeaningPurchase::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  const auto& s = state();
  // Either hook may be unset, so both are tested before videoReady is called.
  auto& h = dictionaryHooks();
  // A fully shown word with a meaning may be had for a video instead.
  if (s.hidden.empty() && MeaningStore::find(s.word) && h.videoReady && h.offerVideo && h.videoReady())
    followUp = FollowUp::Video;
  closeAnimated(node(), 0);
}

void MeaningPurchase::onBackKey() { closeButton(); }

void MeaningPurchase::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  // A copy, so the word and positions handed on stay the same even if the follow-up writes to the
  // shared state.
  const auto s = state();
  switch (followUp) {
    case FollowUp::MeaningPanel: MeaningPanel::open(s.word, s.hidden); break;
    case FollowUp::Shop:
      if (auto& shop = dictionaryHooks().openShop) shop(true);
      break;
    case FollowUp::Video:
      if (auto& offer = dictionaryHooks().offerVideo) offer(s.word, s.hidden);
      break;
    case FollowUp::None: break;
  }
}

}  // namespace game
