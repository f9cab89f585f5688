/*
 * Fills the slots through which other parts of the game reach the offers. linkOffers() first
 * registers the popup builders under their template names, then stores small functions in the hook
 * objects of the start screen, board, wallet, level-complete popup and seven-day box. Nothing is
 * opened here; the functions do their work when a hook is called.
 */
#include "app/offer_link.h"

#include "board/main_level_hooks.h"
#include "config/strategy_values.h"
#include "economy/daily_offer_popup.h"
#include "economy/level_offer_popup.h"
#include "economy/lucky_time.h"
#include "economy/offer_badge.h"
#include "economy/special_offer.h"
#include "economy/wallet_hooks.h"
#include "progress/level_complete_hooks.h"
#include "progress/seven_day_box_hooks.h"
#include "shell/offer_notices.h"
#include "shell/start_hooks.h"
#include "ui/template_store.h"

namespace game {

namespace {

// Shared by the wallet and level-complete slots; without a current badge the call does nothing.
void refreshBadge() {
  if (OfferBadge* badge = OfferBadge::current()) badge->refresh();
}

}  // namespace

void linkOffers() {
  TemplateStore::registerPopup(SpecialOffer::kPopup, buildDailyOffer);
  TemplateStore::registerPopup(SpecialOffer::kPopupTwenty, buildDailyOfferTwenty);
  TemplateStore::registerPopup(SpecialOffer::kLevelOfferPopup, buildLevelOffer);
  TemplateStore::registerPopup(SpecialOffer::kTwentyOfferPopup, buildTwentyOffer);
  TemplateStore::registerPopup(NewLevelsNotice::kTemplate, buildNewLevelsNotice);
  TemplateStore::registerPopup(HintDiscountNotice::kTemplate, buildHintDiscountNotice);

  auto& start = startHooks();
  start.newLevelsNotice = [] { return NewLevelsNotice::open(); };
  start.levelSpecial = [] { return LevelOfferPopup::openLevelOffer(); };
  start.hintDiscount = [] { return HintDiscountNotice::open(); };

  auto& board = mainLevelHooks();
  board.levelSpecial = [] { return LevelOfferPopup::openLevelOffer(); };
  board.normalTwenty = [] { return LevelOfferPopup::openTwentyOffer(); };
  // Answers false without a banner; the notice's opener is handed over, not called here.
  board.luckTime = [] {
    LuckyTimeBanner* banner = LuckyTimeBanner::current();
    return banner && banner->openWithNotice(&HintDiscountNotice::open);
  };

  auto& wallet = walletHooks();
  // Read at each call, so the threshold follows the current strategy values.
  wallet.specialOfferThreshold = [] { return StrategyValues::current().specialOfferCoins(); };
  wallet.considerSpecialOffer = refreshBadge;
  levelCompleteHooks().considerSpecialOffer = refreshBadge;
  sevenDayBoxHooks().openSpecialOffer = [] { DailyOfferPopup::open(false); };

  StrategyValues::state().luckyHintFactor = [] { return LuckyTimeBanner::activeFactor(); };
}

}  // namespace game
