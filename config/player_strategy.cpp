/*
 * Holds the special-offer tables and turns a pack number into the offer fields of the shared
 * PlayerStrategyState. The three tables run in parallel, so one index, pack minus 9, picks the
 * price, the old price and the extra, and a new pack needs an entry in each.
 */
#include "config/player_strategy.h"

#include <algorithm>

#include "core/game_state.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "core/stored_keys.h"

namespace game {

const std::array<float, 11> PlayerStrategy::kOfferPrices{0.99f, 1.99f, 2.99f, 4.99f, 9.99f, 19.99f,
                                                         49.99f, 1.99f, 1.99f, 0.99f, 1.99f};
const std::array<float, 11> PlayerStrategy::kOfferOldPrices{1.99f, 3.99f, 5.99f, 10.99f, 22.99f, 49.99f,
                                                            139.99f, 4.39f, 4.99f, 2.99f, 39.99f};
const std::array<std::string, 11> PlayerStrategy::kOfferExtras{"100", "100", "100", "120", "130", "150",
                                                               "180", "120", "150", "200", "1900"};

PlayerStrategyState& PlayerStrategy::state() { return gameState<PlayerStrategyState>(); }

int PlayerStrategy::daysSinceInstall() {
  auto installed = eng::date::parseShortDate(plat::Prefs::shared().GetString(keys::kInstallDate));
  if (!installed) return 0;
  return std::max(0, eng::date::daysBetween(*installed, eng::date::now()));
}

void PlayerStrategy::setOffer(int pack) {
  if (pack < 9 || pack > 19) pack = 10;
  auto& s = state();
  s.offerPack = pack;
  const auto i = static_cast<std::size_t>(pack - 9);
  s.offerPrice = kOfferPrices[i];
  s.offerOldPrice = kOfferOldPrices[i];
  s.offerExtra = kOfferExtras[i];
  // The old price loses its cents before the multiplication: pack 10 has 3.99, so 3 * 250 + 250 =
  // 1000 coins. Pack 16 has a fixed amount instead; the formula would give 1250.
  s.offerCoins = pack == 16 ? 1100 : static_cast<int>(s.offerOldPrice) * 250 + 250;
}

}  // namespace game
