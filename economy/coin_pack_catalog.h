// The coin packs the shop sells: 19 packs by catalogue index 0..18, eight regular ones and
// eleven special offers (offer of the day n is pack number n, index n - 1). The pack number
// (index + 1) is what the game stores as the last pack bought.
#pragma once
#include <array>

namespace game {

struct CoinPack {
  double priceUsd = 0;
  int coins = 0;
  bool specialOffer = false;
};

class CoinPackCatalog {
 public:
  CoinPackCatalog() = delete;
  static constexpr int kCount = 19;
  static constexpr int kRegularCount = 8;
  static const std::array<CoinPack, kCount>& packs();
  static bool valid(int index) { return index >= 0 && index < kCount; }
  // The pack of `index`; valid(index) must hold.
  static const CoinPack& pack(int index) { return packs()[static_cast<unsigned>(index)]; }
};

}  // namespace game
