#include "economy/level_skip.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "board/puzzle_board.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "economy/wallet_hooks.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/panel_parts.h"

namespace game {

bool LevelSkip::opensAt(int count, const std::vector<int>& thresholds, int wordsLeft) {
  if (thresholds.empty()) return false;
  if (count == thresholds.back()) return true;
  return wordsLeft <= kMostWordsLeft && std::find(thresholds.begin(), thresholds.end(), count) != thresholds.end();
}

void LevelSkip::setUp(int letters, int words) {
  auto& s = state();
  s.wrongSwipes = plat::Prefs::shared().GetInt(keys::kSkipLevelCount);
  s.thresholds.clear();
  s.active = StrategyValues::current().skipLevelActive(letters);
  if (!s.active) return;
  s.thresholds = StrategyValues::current().skipPrices(letters, words);
  if (s.thresholds.empty()) {
    eng::log::warn("skip", "the strategy gives no wrong-swipe counts for the level skip; it is not offered");
    s.active = false;
  }
}

bool LevelSkip::countWrongSwipe(int wordsLeft) {
  auto& s = state();
  if (!s.active || SharedState::state().dailyBoard) return false;
  s.wrongSwipes += 1;
  plat::Prefs::shared().SetInt(keys::kSkipLevelCount, s.wrongSwipes);
  return opensAt(s.wrongSwipes, s.thresholds, wordsLeft);
}

void LevelSkipPopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void LevelSkipPopup::start() { panel::setText(priceText, std::to_string(StrategyValues::current().skipCoins())); }

void LevelSkipPopup::buy() {
  SoundPlayer::playEffect(0);
  if (paid_ || closing()) return;
  const int price = StrategyValues::current().skipCoins();
  if (CoinWallet::balance() < price) {
    if (auto& shop = walletHooks().openShop) shop(false);
    return;
  }
  paid_ = true;
  CoinWallet::changeCoins(-price);
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
  if (PuzzleBoard* board = PuzzleBoard::current(); board && !board->levelSolved) board->skipLevel();
}

void LevelSkipPopup::closeButton() {
  SoundPlayer::playEffect(0);
  if (paid_) return;
  closeAnimated(node(), 0);
}

void LevelSkipPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
