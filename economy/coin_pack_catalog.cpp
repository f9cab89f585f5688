/*
 * Holds the price table in catalogue order, built once on first use; the array is constant and
 * lives until the program ends, so references handed out by packs and pack stay valid.
 */
#include "economy/coin_pack_catalog.h"

namespace game {

const std::array<CoinPack, CoinPackCatalog::kCount>& CoinPackCatalog::packs() {
  static const std::array<CoinPack, kCount> kPacks{{
      {0.99, 250, false},    {2.99, 750, false},    {4.99, 1375, false},  {9.99, 3000, false},
      {19.99, 6500, false},  {49.99, 18750, false}, {79.99, 40000, false}, {99.99, 50000, false},
      {0.99, 500, true},     {1.99, 1000, true},    {2.99, 1500, true},   {4.99, 2750, true},
      {9.99, 5750, true},    {19.99, 12500, true},  {49.99, 35000, true}, {1.99, 1100, true},
      {1.99, 1250, true},    {0.99, 750, true},     {1.99, 10000, true},
  }};
  return kPacks;
}

}  // namespace game
