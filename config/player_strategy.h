// The strategy values that are not tied to the document object: the player's user type, the
// free-coin video limits and today's special offer (pack number, prices, extra percentage,
// coins). Never instantiated; the values are a part of the game state. The start values hold
// until a document is installed.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "config/strategy_defaults.h"

namespace game {

struct PlayerStrategyState {
  bool payingUser = false;                                      // true = paying user type
  int freeVideoCap = strategy_defaults::kFreeVideoCap;          // free-coin videos watched in total
  int freeVideoMinutes = strategy_defaults::kFreeVideoMinutes;  // wait after a free-coin video
  int freeVideoCoins = strategy_defaults::kFreeVideoCoins;      // coins per free-coin video
  int offerPack = 0;             // pack number (1-based) of today's offer, 9..19
  float offerPrice = 0.f;        // the offer's price
  float offerOldPrice = 0.f;     // the struck-through price beside it
  std::optional<std::string> offerExtra;  // the extra percentage shown
  int offerCoins = 0;            // coins of the offer
};

class PlayerStrategy {
 public:
  PlayerStrategy() = delete;

  static PlayerStrategyState& state();

  // The offer tables, indexed by offerPack - 9.
  static const std::array<float, 11> kOfferPrices;
  static const std::array<float, 11> kOfferOldPrices;
  static const std::array<std::string, 11> kOfferExtras;

  // Whole days since the stored install date "anzhuandate" (short date); 0 when it is absent
  // or unreadable, never negative.
  static int daysSinceInstall();
  // Today's offer fields for pack number `pack`. Anything outside 9..19 (a stored number from
  // an older table, a weight list that overshoots) becomes 10.
  static void setOffer(int pack);
};

}  // namespace game
