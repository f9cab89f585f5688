#include "config/player_strategy.h"

#include <algorithm>

#include "config/strategy_defaults.h"
#include "engine/date.h"
#include "platform/prefs.h"

namespace game {

const std::array<float, 11> PlayerStrategy::nowMarr{0.99f, 1.99f, 2.99f, 4.99f, 9.99f, 19.99f,
                                            49.99f, 1.99f, 1.99f, 0.99f, 1.99f};
const std::array<float, 11> PlayerStrategy::oldMarr{1.99f, 3.99f, 5.99f, 10.99f, 22.99f, 49.99f,
                                            139.99f, 4.39f, 4.99f, 2.99f, 39.99f};
const std::array<std::string, 11> PlayerStrategy::Extrarr{"100", "100", "100", "120", "130", "150",
                                                  "180", "120", "150", "200", "1900"};

int PlayerStrategy::dayanz() {
  auto installed = eng::date::parseShortDate(plat::Prefs::shared().GetString("anzhuandate"));
  if (!installed) return 0;
  return std::max(0, eng::date::daysBetween(*installed, eng::date::now()));
}

void PlayerStrategy::setOffer(int id) {
  if (id < 9 || id > 19) id = 10;
  buyid = id;
  const auto i = static_cast<std::size_t>(id - 9);
  nowM = nowMarr[i];
  oldM = oldMarr[i];
  Extr = Extrarr[i];
  speCoinNum = id == 16 ? 1100 : static_cast<int>(oldM) * 250 + 250;
}

void PlayerStrategy::resetForTests() {
  usertype = false;
  freenumb = strategy_defaults::kFreeVideoCap;
  freetime = strategy_defaults::kFreeVideoMinutes;
  freecoin = strategy_defaults::kFreeVideoCoins;
  buyid = 0;
  nowM = oldM = 0.f;
  Extr.reset();
  speCoinNum = 0;
}

}  // namespace game
